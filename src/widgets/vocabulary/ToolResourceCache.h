#pragma once
// The toolkit resources that live as long as the application: the cursors of the drawing
// tools (built from the embedded cursor pictures on first use) and the validators that
// controls copy from one shared original. They must go before the
// toolkit shuts down, so the application's OnExit empties the cache (Clear); a static of its
// own would be destroyed after that. GUI thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <wx/cursor.h>
#include <wx/validate.h>

class CToolResourceCache {
public:
    // The cache of the process.
    static CToolResourceCache& Get();

    // The cursor made of cursor picture `picture` with its hot spot at (x, y); a negative x or
    // y puts it at the picture's centre. Built once per picture and hot spot and kept until
    // Clear; a picture that does not exist gives the standard arrow.
    const wxCursor& PictureCursor(int picture, int hotX, int hotY);

    // The validator kept under the key, made by make on first use and kept until Clear.
    const wxValidator& SharedValidator(const std::string& key,
                                       const std::function<std::unique_ptr<wxValidator>()>& make);

    // Drops every resource (OnExit of the application).
    void Clear();
    size_t CursorCount() const { return m_cursors.size(); }

private:
    std::map<std::tuple<int, int, int>, std::unique_ptr<wxCursor>> m_cursors;
    std::map<std::string, std::unique_ptr<wxValidator>> m_validators;
};
