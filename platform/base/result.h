#pragma once

// How the platform reports a failure: a Result holds either what an
// operation gives or the reason it could not (by default a message in the
// language on show). A Status is the Result of an operation that gives
// nothing but may fail. Ending the run is not a failure: it stays the
// ProgramExit exception (platform/devices/program_exit.h).
#include <concepts>
#include <string>
#include <utility>
#include <variant>

namespace ondaviva {

// The reason of a failure on its way into a Result: `return Failed{why};`.
template <class Reason = std::string>
struct Failed {
    Reason reason;
};
template <class Reason>
Failed(Reason) -> Failed<Reason>;
Failed(const char*) -> Failed<std::string>;

template <class T, class Reason = std::string>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class R>
        requires std::constructible_from<Reason, R&&>
    Result(Failed<R> failed) : state_(std::in_place_index<1>, std::move(failed.reason)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // What the operation gave; only when ok() (else std::bad_variant_access).
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; only when !ok() (else std::bad_variant_access).
    const Reason& reason() const { return std::get<1>(state_); }

private:
    std::variant<T, Reason> state_;
};

template <class Reason>
class [[nodiscard]] Result<void, Reason> {
public:
    Result() = default;
    template <class R>
        requires std::constructible_from<Reason, R&&>
    Result(Failed<R> failed) : state_(std::in_place_index<1>, std::move(failed.reason)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const Reason& reason() const { return std::get<1>(state_); }

private:
    std::variant<std::monostate, Reason> state_;
};

// Success, or why not.
using Status = Result<void>;

}  // namespace ondaviva
