#pragma once
// What the kit's Ruffle tests share: a movie set up as a publisher starts one (stage, frame
// rate, FileAttributes from SWF 8, white background), its placements, and the check that the
// harness's independent listing agrees record by record with what the kit wrote.

#include "swfkit/BitWriter.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"

#include "swfplayer/SwfTagList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace swfkit_test {

using namespace NSwfKit;

constexpr int kStageWidth = 400;  // pixels
constexpr int kStageHeight = 300;

inline int Twips(double pixels)
{
    return static_cast<int>(pixels * 20);
}

inline SMatrix At(double xPixels, double yPixels, double scale = 1.0)
{
    SMatrix m;
    m.scaleX = m.scaleY = scale;
    m.translateX = Twips(xPixels);
    m.translateY = Twips(yPixels);
    return m;
}

// The movie a publisher would start: FileAttributes first from SWF 8, then the background.
class CTestMovie {
public:
    CTestMovie(int targetCode, bool compressed, const SColor& background = SColor{255, 255, 255, 255})
        : m_movie(compressed, targetCode)
    {
        m_movie.SetFrameSize(SRect{0, 0, Twips(kStageWidth), Twips(kStageHeight)});
        m_movie.SetFrameRate(12);
        if (m_movie.Version() >= 8)
            Add(std::make_shared<CFileAttributes>(CFileAttributes::kUseNetwork));
        Add(std::make_shared<CSetBackgroundColor>(background));
    }

    int Version() const { return m_movie.Version(); }
    int NewId() { return m_movie.NewIdentifier(); }
    void Add(std::shared_ptr<CRecord> record) { m_movie.Add(std::move(record)); }
    void ShowFrame() { Add(std::make_shared<CShowFrame>()); }
    const CMovieContainer& Container() const { return m_movie; }
    std::vector<uint8_t> Bytes() const { return m_movie.Encode(); }

    int Shape(const SRect& bounds, const SFillStyle& fill, std::vector<TShapeRecord> records)
    {
        const int id = NewId();
        Add(std::make_shared<CDefineShape3>(id, bounds, std::vector<SFillStyle>{fill}, std::move(records)));
        return id;
    }

    // PlaceObject2 before SWF 8, PlaceObject3 with the plain blur filter from SWF 8.
    std::shared_ptr<CRecord> Placement(const SPlacement& p) const
    {
        if (Version() >= 8)
            return std::make_shared<CPlaceObject3>(p, SBlurFilter{0, 0, 1});
        return std::make_shared<CPlaceObject2>(p);
    }

    void Place(int id, int depth, const SMatrix& matrix, double alpha = 1.0, int clipDepth = 0)
    {
        SPlacement p;
        p.characterId = id;
        p.depth = depth;
        p.matrix = matrix;
        p.colorTransform = SColorTransform{};
        p.colorTransform->alphaMult = alpha;
        if (clipDepth)
            p.clipDepth = clipDepth;
        Add(Placement(p));
    }

private:
    CMovieContainer m_movie;
};

inline SStyleChange MoveTo(int x, int y)
{
    SStyleChange c;
    c.moveTo = SStyleChange::SPoint{x, y};
    return c;
}

// A w x h rectangle from (x, y), filled on its right side (FillStyle1).
inline std::vector<TShapeRecord> Rectangle(int w, int h, int x = 0, int y = 0)
{
    SStyleChange start = MoveTo(x, y);
    start.fillStyle1 = 1;
    return {start, SStraightEdge{w, 0}, SStraightEdge{0, h}, SStraightEdge{-w, 0}, SStraightEdge{0, -h}};
}

// The independent listing agrees with the kit: every record in order with its length, the
// End tags, the frame count and the file length.
inline void ExpectListingAgrees(const CMovieContainer& movie, const std::vector<uint8_t>& bytes,
                                const std::string& name)
{
    const quillo_test::CSwfTagList list = quillo_test::CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << name << "\n" << list.ProblemText();
    EXPECT_EQ(list.Version(), movie.Version()) << name;
    EXPECT_EQ(list.Compressed(), movie.IsCompressed()) << name;
    EXPECT_EQ(list.FrameCount(), movie.FrameCount()) << name;
    EXPECT_EQ(list.DeclaredLength(), list.Uncompressed().size()) << name;
    EXPECT_EQ(list.FrameEnds().size(), static_cast<size_t>(movie.FrameCount())) << name;

    std::vector<const quillo_test::SSwfTag*> top;
    for (const auto& t : list.Tags())
        if (t.sprite < 0)
            top.push_back(&t);
    ASSERT_EQ(top.size(), movie.Records().size() + 1) << name;
    for (size_t i = 0; i < movie.Records().size(); ++i) {
        const CRecord& record = *movie.Records()[i];
        CBitWriter body;
        record.WriteBody(body, SEncodeContext{movie.Version()});
        EXPECT_EQ(top[i]->code, record.TagCode()) << name << " record " << i;
        EXPECT_EQ(top[i]->length, body.Size()) << name << " record " << i;
        EXPECT_EQ(top[i]->longHeader, body.Size() >= 63 || WantsLongHeader(record.TagCode())) << name;
    }
    EXPECT_EQ(top.back()->code, quillo_test::swftag::End) << name;
}

}  // namespace swfkit_test
