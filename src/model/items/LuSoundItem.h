#pragma once
// Sounds on a page's timeline. A sound item holds an MP3 or WAV file; its length in frames
// follows from the sound's duration and the document's frame rate, so the user cannot set it:
// ip_LifeTime reads as that length and ignores writes.
//
// A virtual sound item continues a sound that outlasts its page on the following page while a
// movie is published. It is made before publishing, removed afterwards, and never stored.
//
// Frames from seconds: floor(seconds x rate + 0.5), at the document's frame rate as the root
// last handed it down, or at 12 frames per second before it ever did.

#include "model/store/LuBinaryData.h"
#include "model/items/LuItem.h"

#include <memory>
#include <optional>
#include <set>

// What both kinds of sound share: the ids the panel shows (the declared ids less the lock of
// editing, the folder place and the timeline and view switches), a life time that takes no
// writes and that the panel may only read, and the kind's name "Sound". Built for the two
// bases below only.
template <class Base>
class TLuSoundKind : public Base {
public:
    void GetUITags(std::set<int>* ids) const override;
    using Base::Set;
    void Set(const NPropId::TTag<int>& tag, int value) override;
    int TagAccess(int id) const override;
    wxString TypeText() const override;
};

class CLuSoundItem : public TLuSoundKind<lulib::inherit<CLuItem, ILuBinaryDataOwner>> {
public:
    static constexpr int TypeId = 0x34B5;
    // The rate at which a sound counts its frames before the document's rate reaches it.
    static constexpr double kDefaultFrameRate = 12;

    // Empty data, rate 0 (not yet notified), not added.
    CLuSoundItem();
    static std::shared_ptr<CLuSoundItem> New();

    using TLuSoundKind::Get;
    // ip_LifeTime is the frame length, whatever is stored.
    int Get(const TTag<int>& tag) const override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item's body, then the data. Reading forgets the measured length.
    void Serialize(CLuArchive& ar) override;
    // The item's copy; the target shares the data and takes the frame rate, measures anew
    // and is not added.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    std::shared_ptr<CLuBinaryData>& GetBinaryData() override { return m_binaryData; }
    // Forgets the digest and the measured length; the frame rate stays.
    void OnBinaryDataChanged() override;

    // The frame rate the document root hands down, taken from its ip_FramePerSec.
    void TakeDocRootValues(const ILuObj& root);
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) override;

    // The duration in seconds, measured once per change of the bytes and kept with them, so
    // that items sharing one sound measure it once; 0 without bytes.
    double GetSoundTime() const;
    // The duration in frames at the counting rate.
    int GetFrameLength() const;
    // The rate as handed down (0 before that), and the rate frames are counted at.
    double GetFrameRate() const { return m_frameRate; }
    double GetCountingFrameRate() const;

    // Whether a continuation of this sound has been started in the movie being published.
    bool IsAdded() const { return m_added; }
    void SetAdded(bool added) { m_added = added; }

private:
    std::shared_ptr<CLuBinaryData> m_binaryData;
    mutable std::optional<double> m_soundLength;
    double m_frameRate = 0;
    bool m_added = false;
};

class CLuVirtualSoundItem : public TLuSoundKind<CLuItem> {
public:
    static constexpr int TypeId = 0x34BA;

    // No sound, offset 0.
    static std::shared_ptr<CLuVirtualSoundItem> New();

    using TLuSoundKind::Get;
    // ip_LifeTime reads 0.
    int Get(const TTag<int>& tag) const override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item's copy; the target continues the same sound from the same offset.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // Continues the sound from that many frames into it, at the sound's counting rate.
    void SetSound(const std::shared_ptr<CLuSoundItem>& sound, int frameOffset);
    const std::shared_ptr<CLuSoundItem>& GetSound() const { return m_sound; }
    // Where the continuation begins in the sound, in seconds.
    double GetStartOffset() const { return m_startOffset; }

    // The offset in frames at the sound's counting rate.
    int GetStartFrame() const;
    // The time and the frames left to play from the offset. A continuation without a sound
    // has nothing to play.
    double GetSoundTime() const;
    int GetFrameLength() const;
    // The sound's added flag, shared by every continuation of one sound. SetAdd always sets
    // it: the publisher marks a sound once it has started a continuation of it.
    bool IsAdd() const;
    void SetAdd(bool);

private:
    double CountingFrameRate() const;

    double m_startOffset = 0;
    std::shared_ptr<CLuSoundItem> m_sound;
};
