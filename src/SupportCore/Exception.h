#pragma once

#include <cstdint>
#include <exception>
#include <source_location>
#include <sstream>
#include <string>
#include <utility>

inline namespace ravo {

/// Appends the text of a value. Each value gets a fresh stream, so no manipulator carries over to the next.
template <class T>
std::string& operator<<(std::string& text, const T& value)
{
    std::ostringstream stream;
    stream << value;
    return text += stream.str();
}

/// "path:line" of the caller, for an exception that names its place in the code.
inline std::string Here(std::source_location place = std::source_location::current())
{
    std::string source = place.file_name();
    return source << ':' << place.line();
}

/// The root of both exception branches: Exception and ResourceException.
class BaseException : public std::exception {
public:
    BaseException() = default;
    explicit BaseException(std::string message) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

/// Gives the exception E a text that starts with its source and grows with every streamed value:
/// `throw Exception("Mutex") << "Invalid timeout"` reads "Mutex:Invalid timeout".
template <class E, class Base>
class ExceptionStream : public Base {
public:
    ExceptionStream() = default;
    explicit ExceptionStream(const std::string& source) : m_text(source.empty() ? source : source + ':') {}

    /// Returns the most derived type, so that throwing the whole expression slices nothing.
    template <class T>
    E& operator<<(const T& value)
    {
        m_text << value;
        return static_cast<E&>(*this);
    }

    const char* what() const noexcept override { return m_text.c_str(); }

protected:
    std::string m_text;
};

class Exception : public ExceptionStream<Exception, BaseException> {
public:
    using ExceptionStream::ExceptionStream;
};

/// The misuse of an object. A handler for Exception does not catch it.
class AssertException : public BaseException {
public:
    using BaseException::BaseException;
};

class LoggerException : public ExceptionStream<LoggerException, Exception> {
public:
    using ExceptionStream<LoggerException, Exception>::ExceptionStream;
};

class ResourceMissingException : public ExceptionStream<ResourceMissingException, Exception> {};

/// A failed system call. Construct it before anything else can change the thread's last error.
class SysException : public ExceptionStream<SysException, Exception> {
public:
    SysException();
    explicit SysException(uint32_t lastError) : m_lastError(lastError) {}

    uint32_t lastError() const noexcept { return m_lastError; }

    /// Appends the system's description of the error to the text, on every call, and returns the text.
    virtual const std::string& What();
    virtual const char* c_str() { return What().c_str(); }

private:
    uint32_t m_lastError;
};

} // namespace ravo

namespace brem {

/// A lock that was tried without waiting is held by another thread.
class LockedException : public Exception {
public:
    using Exception::Exception;
};

} // namespace brem
