#pragma once
// The small records of a timeline and of the movie header area: End, ShowFrame,
// SetBackgroundColor, RemoveObject, DoAction, FrameLabel, Protect and FileAttributes.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NSwfKit {

// Closes a movie or a sprite. The container and DefineSprite write it themselves; it is a
// record of its own only so that it can be named in lists and tests.
class CEnd : public CRecord {
public:
    uint16_t TagCode() const override { return kTagEnd; }
    void WriteBody(CBitWriter&, const SEncodeContext&) const override {}
};

class CShowFrame : public CRecord {
public:
    uint16_t TagCode() const override { return kTagShowFrame; }
    void WriteBody(CBitWriter&, const SEncodeContext&) const override {}
};

// The stage colour; the record has no alpha, so the colour's alpha is not written.
class CSetBackgroundColor : public CRecord {
public:
    explicit CSetBackgroundColor(const SColor& color) : m_color(color) {}
    uint16_t TagCode() const override { return kTagSetBackgroundColor; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    const SColor& Color() const { return m_color; }

private:
    SColor m_color;
};

// Removes the character at a depth (the form that names the character as well).
class CRemoveObject : public CRecord {
public:
    CRemoveObject(int characterId, int depth) : m_characterId(characterId), m_depth(depth) {}
    uint16_t TagCode() const override { return kTagRemoveObject; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    int CharacterId() const { return m_characterId; }
    int Depth() const { return m_depth; }

private:
    int m_characterId;
    int m_depth;
};

// Action bytes as they are given, closed with the end-of-actions flag.
class CDoAction : public CRecord {
public:
    explicit CDoAction(std::vector<uint8_t> actions) : m_actions(std::move(actions)) {}
    CDoAction(const uint8_t* actions, size_t length) : m_actions(actions, actions + length) {}
    uint16_t TagCode() const override { return kTagDoAction; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    const std::vector<uint8_t>& Actions() const { return m_actions; }

private:
    std::vector<uint8_t> m_actions;
};

// Names the frame it is in; the label is written as its bytes, zero-terminated.
class CFrameLabel : public CRecord {
public:
    explicit CFrameLabel(std::string label) : m_label(std::move(label)) {}
    uint16_t TagCode() const override { return kTagFrameLabel; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    const std::string& Label() const { return m_label; }

private:
    std::string m_label;
};

// Asks authoring tools not to import the movie; written without a password.
class CProtect : public CRecord {
public:
    uint16_t TagCode() const override { return kTagProtect; }
    void WriteBody(CBitWriter&, const SEncodeContext&) const override {}
};

// The 32-bit flag word that SWF 8 and later expect as the movie's first record.
class CFileAttributes : public CRecord {
public:
    static constexpr uint32_t kUseNetwork = 0x01;  // network access instead of local files

    explicit CFileAttributes(uint32_t flags) : m_flags(flags) {}
    uint16_t TagCode() const override { return kTagFileAttributes; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    uint32_t Flags() const { return m_flags; }

private:
    uint32_t m_flags;
};

}  // namespace NSwfKit
