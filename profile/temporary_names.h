#pragma once

#include <string>
#include <string_view>

// The writer names the temporary file beside the one it replaces NAME.new- and six letters or
// digits, on every system, so that the clean-up takes only names the writer can have given: a
// player's own NAME.backup or NAME.old is never one.

// The temporary name of `target` with six X in place of the letters or digits: mkostemp's
// template, and the one the Windows writer fills in itself.
std::string temporaryTemplate(std::string_view target);

// Whether `name`, in the same folder, is one the writer may have given a temporary file of
// `target`; both names UTF-8.
bool isTemporaryNameOf(std::string_view name, std::string_view target);
