#pragma once

#include <string>
#include <string_view>

// How a system's writer names the temporary file beside the one it replaces. POSIX: ours,
// made by mkostemp, NAME.new- and six letters or digits. Windows: Qt's save file, NAME. and six
// letters, in a folder whose names are the same in any case.
enum class TemporaryNaming { Posix, Windows };

#ifdef _WIN32
constexpr TemporaryNaming systemTemporaryNaming = TemporaryNaming::Windows;
#else
constexpr TemporaryNaming systemTemporaryNaming = TemporaryNaming::Posix;
#endif

// The name mkostemp fills in for a temporary file of `target`, with the six X it replaces.
std::string posixTemporaryTemplate(std::string_view target);

// Whether `name`, in the same folder, is one the writer may have given a temporary file of
// `target`; both names UTF-8.
bool isTemporaryNameOf(std::string_view name, std::string_view target, TemporaryNaming naming);
