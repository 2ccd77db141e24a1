#pragma once
// Silences the toolkit's logging for a scope, around operations whose failure the caller
// reports itself (loading a picture, making the single-instance lock folder).

namespace luwx {

class CLogDisabler {
public:
    CLogDisabler();
    ~CLogDisabler();

    CLogDisabler(const CLogDisabler&) = delete;
    CLogDisabler& operator=(const CLogDisabler&) = delete;

private:
    bool m_wasEnabled;
};

}  // namespace luwx
