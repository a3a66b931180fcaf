// Naming the exception a catch-all caught, for the places that report a failure and carry on
// (a routine that ended, a main-thread action, a caller's callback inside the ad library).
#pragma once

#include <exception>
#include <string>

namespace engine {

/// What the exception being handled says: its what() for a standard exception, "unknown
/// exception" for anything else thrown. Call it only inside a catch block.
inline std::string DescribeCurrentException() {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return "no exception";
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
