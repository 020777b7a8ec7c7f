/*
 * Reads and writes single keys in INI-style profile files while keeping every other byte of the
 * file. Both entry points read the whole file, decode it to UTF-8, falling back to Windows-1252
 * when it is not valid UTF-8, split it into lines with their own endings, and let Locate find the
 * section and key by ASCII case-insensitive name. A write rebuilds the text with one line changed
 * or inserted and swaps it in through QSaveFile; each exception becomes the fallback value or
 * false.
 */
#include "platform/profile_file.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <cstddef>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view kNativeEol = "\r\n";
#else
constexpr std::string_view kNativeEol = "\n";
#endif

// '\n' is left out because lines are split on it before trimming.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char FoldAscii(char c)
{
    // Only ASCII letters fold, so "Sound" matches "SOUND", but non-ASCII letters must match byte
    // for byte.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool IsValidUtf8(std::string_view s)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Only the error flag is wanted; the decoded text is thrown away.
    [[maybe_unused]] const QString decoded = decoder(QByteArrayView(s.data(), qsizetype(s.size())));
    return !decoder.hasError();
}

// Windows-1252 differs from Latin-1 only here; its five unused codes pass through as C1 controls.
// clang-format off
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

std::string FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0x9F come from the table; every other byte becomes the code point of the
        // same value.
        text
            += QChar(byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    // toStdString encodes as UTF-8, so Document::text is UTF-8 on both paths.
    return text.toStdString();
}

struct Document {
    bool bom = false;
    std::string text; // UTF-8, without the byte-order mark
};

Document Decode(std::string bytes)
{
    Document doc;
    std::string_view body = bytes;
    // The mark is remembered so that a write puts it back in front of the new text.
    doc.bom = body.starts_with(kBom);
    if (doc.bom)
        body.remove_prefix(kBom.size());
    if (!IsValidUtf8(body)) {
        // Older Windows builds wrote the ANSI code page; reading it beats losing the settings.
        doc.text = FromWindows1252(body);
        return doc;
    }
    // Valid text reuses the caller's buffer, dropping only the mark, instead of copying the view.
    if (doc.bom)
        bytes.erase(0, kBom.size());
    doc.text = std::move(bytes);
    return doc;
}

struct Line {
    std::string_view text;
    std::string_view eol; // "\r\n", "\n", or empty for a last line without a break
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    // A trailing newline yields no empty last line and an empty text yields no lines; "a\r\nb"
    // gives {"a", "\r\n"} and {"b", ""}.
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        if (newline == std::string_view::npos) {
            lines.push_back({ text.substr(pos), {} });
            break;
        }
        std::size_t end = newline;
        // end > pos keeps the look-back inside this line and, at the start of the text, off index
        // -1.
        if (end > pos && text[end - 1] == '\r')
            --end;
        // Writing each line's text and then its ending reproduces the original bytes.
        lines.push_back({ text.substr(pos, end - pos), text.substr(end, newline + 1 - end) });
        pos = newline + 1;
    }
    return lines;
}

// Lines we add follow the file's own convention so an editor sees no mixed endings.
std::string_view LineEnding(const std::vector<Line> &lines)
{
    // The first line with a break decides; a file with none, including an empty one, gets the
    // platform's ending.
    for (const Line &line : lines) {
        if (!line.eol.empty())
            return line.eol;
    }
    return kNativeEol;
}

enum class Kind { Other, Section, Key };

struct Entry {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

Entry Classify(std::string_view line)
{
    const std::string_view body = Trim(line);
    // Blank lines, comments, unclosed headers and lines without '=' are Other, which Locate skips
    // and a write copies unchanged.
    if (body.empty() || body.front() == ';')
        return {};
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close == std::string_view::npos)
            return {};
        // Text after the closing bracket is ignored, so "[ Game ] ; note" names section "Game".
        return { Kind::Section, Trim(body.substr(1, close - 1)), {} };
    }
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return {};
    // The split is at the first '=', so "Name = a=b" gives name "Name" and value "a=b".
    return { Kind::Key, Trim(body.substr(0, equals)), Trim(body.substr(equals + 1)) };
}

std::string_view Unquote(std::string_view value)
{
    // Only a pair of the same quote is stripped: 'x' gives x, while a value opening with one kind
    // of quote and closing with the other is kept whole.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

struct Location {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::size_t insertAfter = 0; // last key line of the section, else its header
};

Location Locate(const std::vector<Line> &lines, std::string_view section, std::string_view key)
{
    Location at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Entry entry = Classify(lines[i].text);
        // Until the section is found only headers matter, and only the first matching header
        // counts, so keys under a later duplicate of it are never found.
        if (!at.section) {
            if (entry.kind == Kind::Section && SameName(entry.name, section)) {
                at.section = i;
                at.insertAfter = i;
            }
            continue;
        }
        // The next header ends the section with insertAfter on its last key, so a new key goes
        // after the existing keys and before any comments that follow them.
        if (entry.kind == Kind::Section)
            break;
        if (entry.kind == Kind::Key) {
            at.insertAfter = i;
            if (SameName(entry.name, key)) {
                at.key = i;
                break;
            }
        }
    }
    return at;
}

QString ToQString(const fs::path &file)
{
#ifdef _WIN32
    return QString::fromStdWString(file.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
#endif
}

enum class ReadResult { Missing, Read, Failed };

ReadResult ReadBytes(const fs::path &file, std::string &bytes)
{
    std::error_code error;
    // The non-throwing form reports any other error as type none, which fails below.
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return ReadResult::Missing;
    // A directory, pipe or device is no profile, and reading a pipe could block forever.
    if (status.type() != fs::file_type::regular)
        return ReadResult::Failed;
    QFile in(ToQString(file));
    if (!in.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    const QByteArray data = in.readAll();
    // readAll returns whatever it got, so only this check tells a short read from the whole file.
    if (in.error() != QFileDevice::NoError)
        return ReadResult::Failed;
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return ReadResult::Read;
}

bool ReplaceFile(const fs::path &file, std::string_view bytes)
{
    const fs::path directory = file.parent_path();
    // A bare file name has no parent folder to create.
    if (!directory.empty()) {
        std::error_code error;
        fs::create_directories(directory, error);
        if (error)
            return false;
    }
    QSaveFile out(ToQString(file));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // A short write or failed flush discards the temporary file, leaving the old profile as it
    // was.
    if (out.write(bytes.data(), size) != size || !out.flush()) {
        out.cancelWriting();
        return false;
    }
#ifndef _WIN32
    // The rename must never land before the data, or a crash could leave an empty profile.
    if (::fsync(out.handle()) != 0) {
        out.cancelWriting();
        return false;
    }
#endif
    // commit renames the temporary file over the target; until then the old file stays in place.
    return out.commit();
}

// A key that cannot be found again would be written for nothing, or worse, read as something else.
bool IsWritableKey(std::string_view key)
{
    return !key.empty() && key.front() != ';' && key.front() != '['
        && key.find('=') == std::string_view::npos && !HasLineBreak(key);
}

bool IsWritableSection(std::string_view section)
{
    // An empty section is allowed and is written and found as "[]".
    return section.find(']') == std::string_view::npos && !HasLineBreak(section);
}

std::string CopyOrEmpty(std::string_view s) noexcept
{
    try {
        // Copying can throw bad_alloc; returning empty keeps this noexcept function from throwing
        // out of a caller's catch handler.
        return std::string(s);
    } catch (...) {
        return {};
    }
}

} // namespace

std::string GetPrivateProfileStringA(std::string_view section, std::string_view key,
    std::string_view fallback, const std::filesystem::path &file)
{
    try {
        // A key that is empty after trimming can never match, so the file is not read at all.
        const std::string_view wanted = Trim(key);
        std::string bytes;
        if (wanted.empty() || ReadBytes(file, bytes) != ReadResult::Read)
            return std::string(fallback);
        const Document doc = Decode(std::move(bytes));
        const std::vector<Line> lines = SplitLines(doc.text);
        const Location at = Locate(lines, Trim(section), wanted);
        if (!at.key)
            return std::string(fallback);
        // The line is classified again because Location keeps only its index.
        return std::string(Unquote(Classify(lines[*at.key].text).value));
    } catch (...) {
        return CopyOrEmpty(fallback);
    }
}

bool WritePrivateProfileStringA(std::string_view section, std::string_view key,
    std::string_view value, const std::filesystem::path &file)
{
    try {
        const std::string_view sectionName = Trim(section);
        const std::string_view keyName = Trim(key);
        // Every check runs before reading, so a refused name or value leaves the file untouched.
        if (!IsWritableSection(sectionName) || !IsWritableKey(keyName) || HasLineBreak(value))
            return false;

        std::string bytes;
        // A missing file is treated as empty and created by the write; only a failed read stops
        // it.
        if (ReadBytes(file, bytes) == ReadResult::Failed)
            return false;
        const Document doc = Decode(std::move(bytes));
        const std::vector<Line> lines = SplitLines(doc.text);
        const std::string_view eol = LineEnding(lines);
        const Location at = Locate(lines, sectionName, keyName);

        std::string out;
        out.reserve(
            kBom.size() + doc.text.size() + sectionName.size() + keyName.size() + value.size() + 8);
        if (doc.bom)
            out += kBom;
        const auto appendKeyLine = [&](std::string_view name) {
            out += name;
            out += '=';
            out += value;
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            // The optional compares false with every index when no key was found.
            if (at.key == i) {
                // Keep the key as the file spells it; only its value changes.
                appendKeyLine(Classify(line.text).name);
                out += line.eol;
                continue;
            }
            out += line.text;
            out += line.eol;
            // A new key goes right after insertAfter; if that line ended the file without a break,
            // one is added first so the key starts its own line.
            if (at.section && !at.key && at.insertAfter == i) {
                if (line.eol.empty())
                    out += eol;
                appendKeyLine(keyName);
                out += eol;
            }
        }
        // With no matching section a new one is appended, after a break if the last line lacked
        // one; an empty file becomes "[Game]\nVolume=5\n" with Linux endings.
        if (!at.section) {
            if (!lines.empty() && lines.back().eol.empty())
                out += eol;
            out += '[';
            out += sectionName;
            out += ']';
            out += eol;
            appendKeyLine(keyName);
            out += eol;
        }
        return ReplaceFile(file, out);
    } catch (...) {
        return false;
    }
}
