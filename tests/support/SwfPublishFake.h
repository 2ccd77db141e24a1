#pragma once
// A stand-in for the publisher that the SWF writers' tests drive them with: the picture digest
// map, a nested movie filled with the frames a test gives, the silent stream block, and the
// installation of itself as the factory of nested publishers. Header only, so test programs
// that link the writers can use it without the support library depending on them.

#include "swfwriters/PublishServices.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfText.h"

#include "swfkit/AdpcmEncoder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillo_test {

class CSwfPublishFake : public ISwfPublishServices {
public:
    // The objects of each frame of the nested movie PublishClip makes, frame by frame.
    std::vector<std::vector<std::shared_ptr<luSwfObject>>> nestedFrames;
    int publishClipCalls = 0;
    std::vector<std::shared_ptr<luSwfFont>> fonts;
    // Keyed by the pixel data's identity; the picture is kept with its digest.
    std::map<const void*, std::pair<wxImage, std::shared_ptr<const wxString>>> digests;

    // The first font of the list that IsSameFont accepts, else a new one added to the list.
    std::shared_ptr<luSwfFont> CreateFont(const wxString& face, wxChar character, int size, bool bold, bool italic,
                                          bool device) override
    {
        for (const auto& font : fonts)
            if (font->IsSameFont(face, character, size, bold, italic, device))
                return font;
        fonts.push_back(std::make_shared<luSwfFont>(face, size, bold, italic, device));
        return fonts.back();
    }

    std::shared_ptr<const wxString> GetChachedHashString(const wxImage& image) const override
    {
        const auto found = digests.find(image.GetRefData());
        return found == digests.end() ? nullptr : found->second.second;
    }
    void SetChachedHashString(const wxImage& image, std::shared_ptr<const wxString> digest) override
    {
        digests[image.GetRefData()] = {image, std::move(digest)};
    }

    std::shared_ptr<luSwfMovie> PublishClip(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>&,
                                            const std::shared_ptr<CLuPageOwner>&, int) override
    {
        ++publishClipCalls;
        auto movie = std::make_shared<luSwfMovie>(false, false, 0, luSwfMovie::kNestedTargetCode);
        movie->SetParent(&parent);
        for (size_t i = 0; i < nestedFrames.size(); ++i) {
            luSwfFrame* frame = movie->Frame(static_cast<int>(i));
            for (const auto& object : nestedFrames[i])
                frame->AddObject(object, static_cast<int>(i));
        }
        return movie;
    }

    // The silent block of one frame at the rate: trunc(rate + 5512.5 / rate) bytes of 128 of
    // which trunc(5512.5 / rate) samples are encoded with 5-bit ADPCM codes.
    static std::shared_ptr<std::vector<uint8_t>> CreateDummySound(float frameRate)
    {
        const std::vector<uint8_t> silence(static_cast<size_t>(frameRate + 5512.5f / frameRate), 128);
        NSwfKit::SPcmSamples samples;
        samples.sampleCount = static_cast<uint32_t>(5512.5f / frameRate);
        samples.data = silence.data();
        samples.length = silence.size();
        NSwfKit::CAdpcmEncoder encoder(5);
        encoder.Encode(samples);
        return std::make_shared<std::vector<uint8_t>>(encoder.Flush());
    }
};

// Installs a factory that hands out the given fake's copies (each nested publish gets a fresh
// publisher with the same frames) for the life of the object, then puts the old one back.
class CInstalledPublishFake {
public:
    explicit CInstalledPublishFake(const CSwfPublishFake& fake)
        : m_factory([&fake] { return std::make_unique<CSwfPublishFake>(fake); })
    {
    }
    CInstalledPublishFake(const CInstalledPublishFake&) = delete;
    CInstalledPublishFake& operator=(const CInstalledPublishFake&) = delete;

private:
    CScopedSwfPublisherFactory m_factory;
};

}  // namespace quillo_test
