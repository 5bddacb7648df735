/*
 * Both constructors save the present value before they change it, so guards on the same name must
 * end in reverse order.
 */
#pragma once
// An environment variable set (or removed) for a test's span, then put back.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::string& value) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        setenv(m_name.c_str(), value.c_str(), 1);
    }
    // Removes the variable.
    explicit ScopedVariable(std::string name) : m_name(std::move(name)) {
        if (const char* old = std::getenv(m_name.c_str()))
            m_old = old;
        unsetenv(m_name.c_str());
    }
    ~ScopedVariable() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    // Empty when the variable did not exist, so the destructor unsets it; a variable that was set
    // to an empty text comes back as empty.
    std::optional<std::string> m_old;
};
