#pragma once

namespace velta::database {

// Declares the database functions that return no number (texts, dates), for
// an engine that must know a function's kind before it calls it.
void RegisterFunctionKinds();

}  // namespace velta::database
