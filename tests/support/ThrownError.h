#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <utility>

namespace brivalen::test {

// The error of type Error the call throws, to compare with the one error that is the behaviour;
// none when it throws nothing. An error of another type passes through and fails the test.
template <typename Error, typename Call>
requires std::invocable<Call> std::optional<Error> thrownError(Call &&call)
{
    try {
        std::forward<Call>(call)();
    } catch (const Error &error) {
        return error;
    }
    return std::nullopt;
}

// The same for an error carried in a reply.
template <typename Error> std::optional<Error> thrownError(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    return thrownError<Error>([&] { std::rethrow_exception(error); });
}

} // namespace brivalen::test
