#pragma once
// A guard that saves chosen attributes of a drawing context (pen, font, text colours, brush,
// background mode) and puts them back when it goes out of scope, so that a drawing routine
// leaves the context as it found it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/dc.h>

namespace luwx {

class CDCSaver {
public:
    // Saving and restoring one attribute.
    class saverbase {
    public:
        virtual ~saverbase() = default;
        virtual void save(wxDC& dc) = 0;
        virtual void restore(wxDC& dc) = 0;
    };

    // One attribute of type T, read and written through the context's getter and setter. A
    // value the context reports as not valid (a null pen or font) is not stored, and a saver
    // that stored nothing restores nothing.
    template <class T>
    class saver : public saverbase {
    public:
        using getter_t = std::function<T(const wxDC&)>;
        using setter_t = std::function<void(wxDC&, const T&)>;

        saver(getter_t getter, setter_t setter) : m_getter(std::move(getter)), m_setter(std::move(setter)) {}

        void save(wxDC& dc) override
        {
            T value = m_getter(dc);
            if (IsStorable(value))
                m_saved = std::move(value);
        }
        void restore(wxDC& dc) override
        {
            if (m_saved)
                m_setter(dc, *m_saved);
        }

    private:
        template <class U>
        static auto IsStorable(const U& value) -> decltype(value.IsOk())
        {
            return value.IsOk();
        }
        static bool IsStorable(...) { return true; }

        getter_t m_getter;
        setter_t m_setter;
        std::optional<T> m_saved;
    };

    explicit CDCSaver(wxDC& dc) : m_dc(dc) {}
    // Restores what the savers stored, last added first.
    ~CDCSaver();

    CDCSaver(const CDCSaver&) = delete;
    CDCSaver& operator=(const CDCSaver&) = delete;

    // Appends a saver of one attribute; it stores nothing until Save.
    template <class T>
    CDCSaver& add(typename saver<T>::getter_t getter, typename saver<T>::setter_t setter)
    {
        m_savers.push_back(std::make_unique<saver<T>>(std::move(getter), std::move(setter)));
        return *this;
    }

    // Each saver, in the order added, stores its attribute's current value.
    void Save();

    // The usual set: pen, font, text foreground and text background, stored at once.
    static std::unique_ptr<CDCSaver> ForText(wxDC& dc);

private:
    wxDC& m_dc;
    std::vector<std::unique_ptr<saverbase>> m_savers;
};

}  // namespace luwx
