#pragma once
// A replaceable process-wide service (a reader, an encoder, a clock, a dialog that a test
// answers in place of the user) and the scope that replaces it for a while.
//
// TSeam holds the one installed service; its owner keeps it in a function-local static and
// offers a Set… function that installs a service and answers the one it replaced. TScopedSeam
// installs through that Set… function and puts the previous service back when the scope ends,
// also when a test's failed assertion returns early, so that a stand-in never outlives its test.
//
// This is the one form of a process-wide replaceable service: a TSeam in its owner's .cpp, a
// `Service SetX(Service)` in its header and beside it `using CScopedX = TScopedSeam<Service,
// &SetX>`; tests hold a CScopedX for as long as their stand-in serves. Hooks that belong
// together may be one service (a struct of functions on one seam), never a process-wide bundle
// with a reset of its own. A struct of answers handed by value to the one function or dialog
// that asks them (with a Defaults() of the real ones) is an ordinary argument, not a seam.

#include <utility>

namespace lulib {

template <class Service>
class TSeam {
public:
    TSeam() = default;
    explicit TSeam(Service initial) : m_service(std::move(initial)) {}
    TSeam(const TSeam&) = delete;
    TSeam& operator=(const TSeam&) = delete;

    const Service& Get() const { return m_service; }
    // Installs the service; answers the one it replaced.
    Service Set(Service service) { return std::exchange(m_service, std::move(service)); }

private:
    Service m_service{};
};

// Installs a service through Install (a Set… function that answers the one it replaced) for
// the life of the object, then installs the previous one again.
template <class Service, Service (*Install)(Service)>
class TScopedSeam {
public:
    explicit TScopedSeam(Service service) : m_previous(Install(std::move(service))) {}
    ~TScopedSeam() { Install(std::move(m_previous)); }
    TScopedSeam(const TScopedSeam&) = delete;
    TScopedSeam& operator=(const TScopedSeam&) = delete;

private:
    Service m_previous;
};

}  // namespace lulib
