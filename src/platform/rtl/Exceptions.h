#pragma once

#include <stdexcept>
#include <string>

namespace velta::rtl {

// Delphi's Exception: carries the message shown to the person.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string& Message() const noexcept { return message_; }

private:
    // runtime_error keeps its own copy; this one is handed out by reference.
    std::string message_ = what();
};

// The silent exception: ends the current action without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A text that is not a number or a date, and similar conversion faults.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Variant conversion fault (e.g. Null to Integer).
class EVariantError : public Exception {
public:
    using Exception::Exception;
};

// A floating point value that an operation cannot take (NaN, out of range).
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A string list misuse: index out of bounds, duplicate in a sorted list, ...
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// Any fault reported by the database layer; the message is the engine's text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// Raises the silent exception.
[[noreturn]] inline void Abort() {
    throw EAbort();
}

}  // namespace velta::rtl
