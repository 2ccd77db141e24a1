#pragma once
// Whether a font face has a bold and an italic style of its own, which decides whether the
// text dialog offers Bold and Italic for it. The system's font configuration answers; tests
// put a fake of their own in its place.

#include <memory>
#include <wx/string.h>

class IFontStyleQuery {
public:
    enum EStyleBits { style_Bold = 1, style_Italic = 2 };

    virtual ~IFontStyleQuery() = default;
    // style_Bold when the face has a style of weight bold or heavier, style_Italic when it
    // has an italic or oblique one. A face the system does not know has neither.
    virtual int AvailableStyles(const wxString& face) = 0;

    // The query in use: fontconfig's unless a test set another. Set none to go back.
    static IFontStyleQuery& Current();
    static void SetCurrent(std::shared_ptr<IFontStyleQuery> query);
};

// Asks fontconfig for the face's installed styles.
class CFontconfigStyleQuery : public IFontStyleQuery {
public:
    int AvailableStyles(const wxString& face) override;
};

// The family the system draws for a face name (an alias such as "Sans" becomes the installed
// family it stands for); the name itself when the system offers no match.
wxString ResolveFaceName(const wxString& face);
