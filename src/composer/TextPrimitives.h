#pragma once
// Letters: a text item is drawn one visible character at a time, each a CLetter carrying the
// character, its face, pixel size, style and colour, placed at the letter's own position in
// the item and then by the item's state. A dynamic text item is one CDynamicText, a letter
// that also carries its variable name and box size. Letters are also made from effect
// recipes and for the move numbers of the editing view.
//
// Effects meet letters at two points only: GetSfxMatrix (the letter's box as the unit square
// centred on the origin, placed by the letter's matrix) and SetSfxMatrix (an effect places
// the letter outright). Measuring needs the toolkit's display.
//
// The factories and the 3D models are in TextPrimitives.cpp; the SWF objects in SwfExport.cpp
// and their item keys in ItemHash.cpp.

#include "composer/Primitive.h"

#include <wx/font.h>
#include <wx/string.h>

#include <memory>
#include <utility>

class CLuDynamicTextItem;
class CLuTextItem;

namespace NImageBuilder {

class CLetter : public CBasicShape {
public:
    explicit CLetter(const std::shared_ptr<CLuObj>& item) : CBasicShape(item) {}

    // The visible letter at the index, or empty (no letter there, or white space).
    static std::shared_ptr<CPrimitive> Letter(const std::shared_ptr<CLuTextItem>& item, const CInfo* info, int index);
    // The same with the item's state (ItemStateOf with mb_All) worked out before: every letter
    // of one text shares it.
    static std::shared_ptr<CPrimitive> Letter(const std::shared_ptr<CLuTextItem>& item, int index,
                                              const SItemState& state);
    // No item, identity placement, no fill, no background.
    static std::shared_ptr<CLetter> FromRecipe(wchar_t c, int pixelSize, bool bold, bool italic, const wxString& face);
    static std::shared_ptr<CLetter> FromRecipe(const wxString& text, int pixelSize, bool bold, bool italic,
                                               const wxString& face);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    // The letter in an embedded font of the run, in its solid colour.
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void SetSfxMatrix(const C2DMatrix& placement) override;

    // Gives the letter the fill, placement and blur TakeLetter gave it, for another state of
    // the item.
    void Restate(const SItemState& state);

    // The first character; a blank for an empty text or a 0.
    virtual wchar_t GetChar() const;
    virtual void SetChar(wchar_t c);
    // The text's extent in the letter's font (width, height).
    virtual std::pair<int, int> GetLetterSizeInPix() const;
    // The placement times the map of the unit square centred on the origin onto the box.
    virtual C2DMatrix GetSfxMatrix() const;
    // 0: no background.
    virtual void SetBackgroundARGB(int argb) { m_backgroundARGB = argb; }

    wxFont CreateWxFont() const;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    int GetPixelSize() const { return m_pixelSize; }
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }
    const wxString& GetFaceName() const { return m_faceName; }
    int GetBackgroundARGB() const { return m_backgroundARGB; }

protected:
    CLetter(const CLetter&) = default;
    // Position, face, style, size, colour and the item's state from a letter of the model.
    void TakeLetter(const std::shared_ptr<CLuObj>& letter, const SItemState& state);

private:
    wxString m_text;
    // The letter's colour and place in its text, before the item's state.
    struct SUnplaced {
        CColour colour;
        CPointF offset;
    } m_unplaced;
    int m_pixelSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    wxString m_faceName;
    int m_backgroundARGB = 0;
};

class CDynamicText : public CLetter {
public:
    using CSizeD = std::pair<double, double>;
    explicit CDynamicText(const std::shared_ptr<CLuObj>& item) : CLetter(item) {}

    // Empty when the item has no letter.
    static std::shared_ptr<CPrimitive> DynamicText(const std::shared_ptr<CLuDynamicTextItem>& item, const CInfo* info);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    // A text field of its size on a device font of the run, bound to its variable.
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // Translation and scale of the placement only: fields are placed unrotated and unsheared.
    void GetModifyMatrix(const std::shared_ptr<CShapeModify>& modify) override;

    const wxString& GetVariableName() const { return m_variableName; }
    const CSizeD& GetSize() const { return m_size; }
    const CSizeD& GetBaseSize() const { return m_baseSize; }

protected:
    CDynamicText(const CDynamicText&) = default;

private:
    wxString m_variableName;
    CSizeD m_size{0, 0};
    CSizeD m_baseSize{0, 0};
};

}  // namespace NImageBuilder
