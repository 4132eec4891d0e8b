/*
 * Sets or removes one environment variable for a scope and restores its earlier state on
 * destruction.
 */
#include "tests/support/ScopedVariable.h"

#include <cstdlib>

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name) {
    // The old value is copied before setenv can replace it; when the variable was unset, previous_
    // stays empty and the destructor unsets it again.
    if (const char* old = std::getenv(name))
        previous_ = old;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
    if (previous_)
        setenv(name_, previous_->c_str(), 1);
    else
        unsetenv(name_);
}
