#include "profile/profile_text.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16LeBom = "\xFF\xFE";
constexpr std::string_view utf16BeBom = "\xFE\xFF";

#ifdef _WIN32
constexpr std::string_view nativeEol = "\r\n";
#else
constexpr std::string_view nativeEol = "\n";
#endif

QByteArrayView byteView(std::string_view s)
{
    return QByteArrayView(s.data(), qsizetype(s.size()));
}

// Keeps a leading U+FEFF as a character: in a value or a body it is text, not a mark.
QString fromUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(byteView(text));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

// Where the first CR or LF at or after pos is, or npos. A search for either byte goes a byte at a
// time, slow on a huge line, so each byte is searched for alone, in windows that double: a file
// with only one kind of break is never searched to its end for the other.
std::size_t findLineBreak(std::string_view s, std::size_t pos = 0)
{
    for (std::size_t window = 64; pos < s.size(); pos += window, window *= 2) {
        const std::string_view part = s.substr(pos, window);
        const std::size_t lf = part.find('\n');
        const std::size_t brk = std::min(lf, part.substr(0, lf).find('\r'));
        if (brk != std::string_view::npos)
            return pos + brk;
    }
    return std::string_view::npos;
}

bool hasLineBreak(std::string_view s)
{
    return findLineBreak(s) != std::string_view::npos;
}

// Checks in slices so a huge file is never held twice over as UTF-16.
bool isValidUtf8(std::string_view s)
{
    constexpr std::size_t slice = std::size_t { 1 } << 16;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (std::size_t at = 0; at < s.size() && !decoder.hasError(); at += slice)
        [[maybe_unused]] const QString part = decoder(byteView(s.substr(at, slice)));
    [[maybe_unused]] const QString end = decoder(QByteArrayView());
    return !decoder.hasError();
}

// Windows-1252 differs from Latin-1 only here; its five unused codes pass through as C1 controls.
// clang-format off
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

char16_t windows1252CodePoint(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? windows1252High[byte - 0x80] : char16_t(byte);
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    static const std::array<QByteArray, 256> utf8 = [] {
        std::array<QByteArray, 256> table;
        for (int byte = 0; byte < 256; ++byte)
            table[byte]
                = QString(QChar(windows1252CodePoint(static_cast<unsigned char>(byte)))).toUtf8();
        return table;
    }();
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const QByteArray &encoded = utf8[static_cast<unsigned char>(c)];
        text.append(encoded.constData(), std::size_t(encoded.size()));
    }
    return text;
}

std::optional<std::string> utf8ToWindows1252(std::string_view text)
{
    std::string bytes;
    for (const QChar c : fromUtf8(text)) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes += static_cast<char>(code);
            continue;
        }
        const auto *found = std::find(windows1252High.begin(), windows1252High.end(), code);
        if (found == windows1252High.end())
            return std::nullopt;
        bytes += static_cast<char>(0x80 + (found - windows1252High.begin()));
    }
    return bytes;
}

// Small enough that a slice's conversions stay under the allocator's threshold for mapping fresh
// pages: mapped anew for every slice, they would fault in the whole file's size again.
constexpr std::size_t sliceSize = std::size_t { 1 } << 14;

bool isBigEndian(ProfileEncoding encoding)
{
    return encoding == ProfileEncoding::Utf16BeWithBom || encoding == ProfileEncoding::Utf16Be;
}

bool isUtf16(ProfileEncoding encoding)
{
    return isBigEndian(encoding) || encoding == ProfileEncoding::Utf16LeWithBom
        || encoding == ProfileEncoding::Utf16Le;
}

QStringConverter::Encoding utf16Of(ProfileEncoding encoding)
{
    return isBigEndian(encoding) ? QStringConverter::Utf16BE : QStringConverter::Utf16LE;
}

std::string_view bomOf(ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Utf8WithBom:
        return utf8Bom;
    case ProfileEncoding::Utf16LeWithBom:
        return utf16LeBom;
    case ProfileEncoding::Utf16BeWithBom:
        return utf16BeBom;
    default:
        return {};
    }
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads UTF-16 in the file's byte order a code point at a time.
class Utf16Reader {
public:
    Utf16Reader(std::string_view bytes, std::size_t start, bool bigEndian)
        : m_bytes(bytes)
        , m_at(start)
        , m_high(bigEndian ? 0 : 1)
    {
    }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    // Where the next code point starts.
    std::size_t offset() const { return m_at; }

    // Nullopt for a surrogate without its other half, the only UTF-16 that no UTF-8 can give back
    // unchanged.
    std::optional<char32_t> next()
    {
        const char16_t unit = unitAt(m_at);
        m_at += 2;
        if (!isHighSurrogate(unit) && !isLowSurrogate(unit))
            return unit;
        if (isLowSurrogate(unit) || atEnd())
            return std::nullopt;
        const char16_t low = unitAt(m_at);
        if (!isLowSurrogate(low))
            return std::nullopt;
        m_at += 2;
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10 | (char32_t(low) - 0xDC00));
    }

private:
    char16_t unitAt(std::size_t at) const
    {
        const auto high = static_cast<unsigned char>(m_bytes[at + m_high]);
        const auto low = static_cast<unsigned char>(m_bytes[at + 1 - m_high]);
        return char16_t(high << 8 | low);
    }

    std::string_view m_bytes;
    std::size_t m_at;
    std::size_t m_high;
};

std::size_t utf8Length(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Writes the code point's UTF-8 at out and returns the end of it.
char *putUtf8(char *out, char32_t code)
{
    const std::size_t length = utf8Length(code);
    if (length == 1) {
        *out = static_cast<char>(code);
        return out + 1;
    }
    constexpr std::array<unsigned char, 5> lead = { 0, 0, 0xC0, 0xE0, 0xF0 };
    for (std::size_t i = length - 1; i > 0; --i, code >>= 6)
        out[i] = static_cast<char>(0x80 | (code & 0x3F));
    out[0] = static_cast<char>(lead[length] | code);
    return out + length;
}

// The UTF-8 of the units from start on, measured first so it takes one allocation of its exact
// size, or none: it is written over the units it comes from when it never overtakes those still
// to be read, as in text that is mostly ASCII. UTF-16 whose surrogates all pair reads back from
// this UTF-8 unit for unit; any other is refused.
std::optional<std::string> utf16ToUtf8(
    std::string bytes, std::size_t start, ProfileEncoding encoding)
{
    if ((bytes.size() - start) % 2 != 0)
        return std::nullopt;
    const bool bigEndian = isBigEndian(encoding);
    std::size_t length = 0;
    bool fitsInPlace = true;
    for (Utf16Reader units(bytes, start, bigEndian); !units.atEnd();) {
        const std::optional<char32_t> code = units.next();
        if (!code)
            return std::nullopt;
        length += utf8Length(*code);
        fitsInPlace = fitsInPlace && length <= units.offset();
    }
    std::string utf8 = fitsInPlace ? std::string() : std::string(length, '\0');
    char *out = fitsInPlace ? bytes.data() : utf8.data();
    for (Utf16Reader units(bytes, start, bigEndian); !units.atEnd();)
        out = putUtf8(out, *units.next());
    if (!fitsInPlace)
        return utf8;
    bytes.resize(length);
    return bytes;
}

std::string utf8ToUtf16(std::string_view bom, std::string_view utf8, ProfileEncoding encoding)
{
    std::string bytes;
    bytes.reserve(bom.size() + 2 * utf8.size());
    bytes += bom;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = std::min(at + sliceSize, utf8.size());
        // A slice ends before a continuation byte, never inside a character.
        while (end > at + 1 && end < utf8.size()
            && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        QStringEncoder encoder(utf16Of(encoding), QStringEncoder::Flag::Stateless);
        const QByteArray part = encoder(fromUtf8(utf8.substr(at, end - at)));
        bytes.append(part.constData(), std::size_t(part.size()));
        at = end;
    }
    return bytes;
}

// How much of a file's start tells UTF-16 without a byte-order mark from single-byte text.
constexpr std::size_t utf16Sample = 4096;

// Text in UTF-16 without a byte-order mark shows itself by the zero high bytes of its ASCII.
std::optional<ProfileEncoding> utf16ByZeros(std::string_view bytes)
{
    const std::string_view sample = bytes.substr(0, utf16Sample);
    const std::size_t pairs = sample.size() / 2;
    std::size_t evenZeros = 0;
    std::size_t oddZeros = 0;
    for (std::size_t i = 0; i < 2 * pairs; ++i)
        (i % 2 == 0 ? evenZeros : oddZeros) += sample[i] == '\0';
    if (pairs == 0)
        return std::nullopt;
    if (2 * oddZeros >= pairs && 16 * evenZeros <= pairs)
        return ProfileEncoding::Utf16Le;
    if (2 * evenZeros >= pairs && 16 * oddZeros <= pairs)
        return ProfileEncoding::Utf16Be;
    return std::nullopt;
}

// The UTF-16 form the bytes announce, by a byte-order mark or by their zeros.
std::optional<ProfileEncoding> utf16Form(std::string_view bytes)
{
    if (bytes.starts_with(utf16LeBom))
        return ProfileEncoding::Utf16LeWithBom;
    if (bytes.starts_with(utf16BeBom))
        return ProfileEncoding::Utf16BeWithBom;
    return utf16ByZeros(bytes);
}

// Whether a written body would be read back in its own encoding: single-byte text whose zeros
// look like UTF-16, or UTF-16 without a byte-order mark whose zeros no longer show it, would read
// as other text.
bool readsBackAs(ProfileEncoding encoding, std::string_view body)
{
    if (!bomOf(encoding).empty() && isUtf16(encoding))
        return true;
    if (isUtf16(encoding)) {
        std::size_t end = std::min(body.size(), utf16Sample);
        while (
            end > 0 && end < body.size() && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80)
            --end;
        return utf16ByZeros(utf8ToUtf16({}, body.substr(0, end), encoding)) == encoding;
    }
    return !utf16Form(std::string(bomOf(encoding)) + std::string(body.substr(0, utf16Sample)));
}

bool isWindows1252(const ProfileText &text)
{
    return text.encoding == ProfileEncoding::Windows1252;
}

// A value's UTF-8: a file that is not UTF-16 is kept as bytes, and may mix UTF-8 lines with
// code-page ones, so each value is read on its own.
std::string fromBody(std::string_view bytes)
{
    return isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
}

// A caller's UTF-8 in the body's own bytes, or nullopt when the body's encoding cannot hold it so
// that it reads back as given.
std::optional<std::string> toBody(const ProfileText &text, std::string_view utf8)
{
    if (!isWindows1252(text))
        return std::string(utf8);
    std::optional<std::string> bytes = utf8ToWindows1252(utf8);
    if (bytes && fromBody(*bytes) != utf8)
        return std::nullopt;
    return bytes;
}

struct Line {
    std::string_view text;
    std::string_view eol; // "\r\n", "\n", "\r", or empty for a last line without a break
    std::size_t end = 0; // offset just past the line break
};

// Lines end in CRLF, LF or a lone CR, as Windows' profile functions read them.
Line lineAt(std::string_view body, std::size_t pos)
{
    const std::size_t brk = std::min(findLineBreak(body, pos), body.size());
    std::size_t end = brk;
    if (end < body.size())
        end += body.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
    return { body.substr(pos, brk - pos), body.substr(brk, end - brk), end };
}

// New lines follow the file's own convention so an editor sees no mixed endings.
std::string_view lineEnding(std::string_view body)
{
    const std::size_t brk = findLineBreak(body);
    if (brk == std::string_view::npos)
        return nativeEol;
    return body.substr(brk, body.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
}

enum class Kind { Other, Section, Key };

struct Entry {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

Entry classify(std::string_view line)
{
    const std::string_view body = trim(line);
    if (body.empty() || body.front() == ';')
        return {};
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close == std::string_view::npos)
            return {};
        return { Kind::Section, trim(body.substr(1, close - 1)), {} };
    }
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return {};
    return { Kind::Key, trim(body.substr(0, equals)), trim(body.substr(equals + 1)) };
}

std::string_view unquote(std::string_view value)
{
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// Quotes a value that reading would otherwise trim or unquote, so it reads back as written.
std::string storedValue(std::string_view value)
{
    if (value.empty()
        || (!isBlank(value.front()) && !isBlank(value.back()) && unquote(value) == value))
        return std::string(value);
    return '"' + std::string(value) + '"';
}

// Where the first section of that name lies: its header line and the end of its last line.
struct SectionSpan {
    std::size_t headerEnd = 0;
    std::size_t end = 0;
    std::string_view headerEol;
};

// Byte-order marks, NULs and other bytes no editor shows, before a file's first header.
bool isStray(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return isBlank(c) || byte >= 0x80 || (byte < 0x20 && c != '\n' && c != '\r');
}

// The next line at or after pos that may be a section header: only blanks before its '[', or at
// the file's very start, any stray bytes.
std::optional<std::size_t> nextHeaderLine(std::string_view body, std::size_t pos)
{
    if (pos == 0) {
        const std::size_t bracket = body.find('[');
        if (bracket != std::string_view::npos
            && std::all_of(body.begin(), body.begin() + bracket, isStray))
            return bracket;
    }
    // Jumping from bracket to bracket keeps a file of millions of plain lines a quick scan.
    for (std::size_t bracket = body.find('[', pos); bracket != std::string_view::npos;
         bracket = body.find('[', bracket + 1)) {
        std::size_t start = bracket;
        while (start > pos && isBlank(body[start - 1]))
            --start;
        if (start == pos || body[start - 1] == '\n' || body[start - 1] == '\r')
            return start;
    }
    return std::nullopt;
}

std::optional<SectionSpan> findSection(std::string_view body, std::string_view section)
{
    std::optional<SectionSpan> span;
    for (std::optional<std::size_t> at = nextHeaderLine(body, 0); at;
         at = nextHeaderLine(body, lineAt(body, *at).end)) {
        const Line line = lineAt(body, *at);
        const Entry entry = classify(line.text);
        if (entry.kind != Kind::Section)
            continue;
        if (span) {
            span->end = *at;
            return span;
        }
        if (sameName(entry.name, section))
            span = SectionSpan { line.end, line.end, line.eol };
    }
    if (span)
        span->end = body.size();
    return span;
}

bool isWritableKey(std::string_view key)
{
    return !key.empty() && key.front() != ';' && key.front() != '['
        && key.find('=') == std::string_view::npos && !hasLineBreak(key);
}

bool isWritableSection(std::string_view section)
{
    return section.find(']') == std::string_view::npos && !hasLineBreak(section)
        && isValidUtf8(section);
}

bool isWritableEntry(const ProfileEntry &entry)
{
    return isWritableKey(trim(entry.first)) && isValidUtf8(entry.first)
        && !hasLineBreak(entry.second) && isValidUtf8(entry.second);
}

// Entries in the body's bytes, or nullopt when the body's encoding cannot hold one of them.
std::optional<std::vector<ProfileEntry>> encodeEntries(
    const ProfileText &text, const std::vector<ProfileEntry> &entries)
{
    std::vector<ProfileEntry> encoded;
    for (const auto &[key, value] : entries) {
        std::optional<std::string> k = toBody(text, trim(key));
        std::optional<std::string> v = toBody(text, value);
        if (!k || !v)
            return std::nullopt;
        encoded.emplace_back(std::move(*k), storedValue(*v));
    }
    return encoded;
}

void appendLine(std::string &out, std::string_view text, std::string_view eol)
{
    out += text;
    out += eol;
}

// The entry a key line stands for, or entries.size() when none.
std::size_t entryIndex(const std::vector<ProfileEntry> &entries, std::string_view name)
{
    const auto match = std::find_if(entries.begin(), entries.end(),
        [&](const ProfileEntry &e) { return sameName(e.first, name); });
    return std::size_t(match - entries.begin());
}

// Which entries already have a key line in the section, and where the entries the section lacks
// and no later key of theirs pulls ahead go: after the first line of the last of them, or, with
// none of them there, after the section's last line that is not blank, as Windows puts a new key
// at the end of its section and leaves the blank lines before the next one.
struct PresentEntries {
    std::vector<bool> present;
    std::size_t tailAt = 0;
};

PresentEntries presentEntries(std::string_view lines, const std::vector<ProfileEntry> &entries)
{
    PresentEntries found { std::vector<bool>(entries.size() + 1, false), 0 };
    std::size_t lastFilled = 0;
    bool anyPresent = false;
    for (std::size_t pos = 0; pos < lines.size();) {
        const Line line = lineAt(lines, pos);
        pos = line.end;
        if (!trim(line.text).empty())
            lastFilled = line.end;
        const Entry entry = classify(line.text);
        if (entry.kind != Kind::Key)
            continue;
        const std::size_t index = entryIndex(entries, entry.name);
        if (index < entries.size() && !found.present[index]) {
            found.tailAt = line.end;
            anyPresent = true;
        }
        found.present[index] = true;
    }
    if (!anyPresent)
        found.tailAt = lastFilled;
    return found;
}

// Appends the section's lines with the first line of each key given its new value: a key the
// file lacks goes in before the next one it has, or after the last of them, or with none of them
// there at the section's end; every other line, a repeated key's included, stays where it is,
// byte for byte.
void appendRewrittenSection(std::string &out, std::string_view lines,
    const std::vector<ProfileEntry> &entries, std::string_view eol)
{
    const PresentEntries found = presentEntries(lines, entries);
    std::vector<bool> written(entries.size(), false);
    const auto addMissing = [&](std::size_t below) {
        for (std::size_t i = 0; i < below; ++i) {
            if (!found.present[i] && !written[i]) {
                // The line before may be the file's last, with no break of its own.
                if (out.back() != '\n' && out.back() != '\r')
                    out += eol;
                appendLine(out, entries[i].first + '=' + entries[i].second, eol);
                written[i] = true;
            }
        }
    };
    for (std::size_t pos = 0;;) {
        if (pos == found.tailAt) {
            const std::size_t before = out.size();
            addMissing(entries.size());
            // A lone CR before an LF would read as one break and swallow the blank line after.
            if (out.size() > before && out.back() == '\r' && pos < lines.size()
                && lines[pos] == '\n')
                out += '\n';
        }
        if (pos >= lines.size())
            return;
        const Line line = lineAt(lines, pos);
        pos = line.end;
        const Entry entry = classify(line.text);
        const std::size_t index
            = entry.kind == Kind::Key ? entryIndex(entries, entry.name) : entries.size();
        if (index == entries.size() || written[index]) {
            appendLine(out, line.text, line.eol);
            continue;
        }
        addMissing(index);
        written[index] = true;
        const ProfileEntry &wanted = entries[index];
        if (storedValue(unquote(entry.value)) == wanted.second && !line.eol.empty())
            appendLine(out, line.text, line.eol);
        else
            appendLine(out, std::string(entry.name) + '=' + wanted.second,
                line.eol.empty() ? eol : line.eol);
    }
}

// How much the new lines of the entries take at most, with a break before them and a header.
std::size_t addedSize(
    std::string_view section, const std::vector<ProfileEntry> &entries, std::string_view eol)
{
    std::size_t size = section.size() + 2 + 3 * eol.size();
    for (const auto &[key, value] : entries)
        size += key.size() + value.size() + 1 + eol.size();
    return size;
}

// A new section goes at the end, in the room the body has where it has some, so a large file is
// not copied for it.
void appendSection(
    std::string &body, std::string_view section, const std::vector<ProfileEntry> &entries)
{
    // A copy: the body may move when it grows.
    const std::string eol(lineEnding(body));
    body.reserve(body.size() + addedSize(section, entries, eol));
    if (!body.empty() && body.back() != '\n' && body.back() != '\r')
        body += eol;
    appendLine(body, '[' + std::string(section) + ']', eol);
    for (const auto &[key, value] : entries)
        appendLine(body, key + '=' + value, eol);
}

// The rewritten text is built in one string reserved in full, so a huge file is copied once and
// never grown: growing it would hold it twice over for a moment.
std::string withSectionRewritten(std::string_view body, const SectionSpan &span,
    std::string_view section, const std::vector<ProfileEntry> &entries)
{
    const std::string_view eol = lineEnding(body);
    std::string out;
    out.reserve(body.size() + addedSize(section, entries, eol));
    out += body.substr(0, span.headerEnd);
    if (span.headerEol.empty())
        out += eol;
    appendRewrittenSection(
        out, body.substr(span.headerEnd, span.end - span.headerEnd), entries, eol);
    out += body.substr(span.end);
    return out;
}

// Gives the body the keys when what it becomes reads back in its own encoding; false, with the
// body as it was, when it would not.
bool setInBody(std::string &body, ProfileEncoding encoding, std::string_view section,
    const std::vector<ProfileEntry> &entries)
{
    const std::optional<SectionSpan> span = findSection(body, section);
    if (!span) {
        const std::size_t size = body.size();
        appendSection(body, section, entries);
        if (readsBackAs(encoding, body))
            return true;
        body.resize(size);
        return false;
    }
    std::string rewritten = withSectionRewritten(body, *span, section, entries);
    if (!readsBackAs(encoding, rewritten))
        return false;
    body = std::move(rewritten);
    return true;
}

} // namespace

std::optional<ProfileText> decodeProfile(std::string bytes)
{
    const std::string_view view = bytes;
    if (const std::optional<ProfileEncoding> utf16 = utf16Form(view)) {
        std::optional<std::string> utf8
            = utf16ToUtf8(std::move(bytes), bomOf(*utf16).size(), *utf16);
        if (!utf8)
            return std::nullopt;
        return ProfileText { *utf16, std::move(*utf8) };
    }
    if (view.starts_with(utf8Bom)) {
        bytes.erase(0, utf8Bom.size());
        return ProfileText { ProfileEncoding::Utf8WithBom, std::move(bytes) };
    }
    const ProfileEncoding encoding
        = isValidUtf8(view) ? ProfileEncoding::Utf8 : ProfileEncoding::Windows1252;
    return ProfileText { encoding, std::move(bytes) };
}

std::string encodeProfile(ProfileText text)
{
    if (isUtf16(text.encoding))
        return utf8ToUtf16(bomOf(text.encoding), text.body, text.encoding);
    if (text.encoding == ProfileEncoding::Utf8WithBom)
        text.body.insert(0, utf8Bom);
    return std::move(text.body);
}

std::vector<std::optional<std::string>> readProfileKeys(
    const ProfileText &text, std::string_view section, const std::vector<std::string_view> &keys)
{
    std::vector<std::optional<std::string>> values(keys.size());
    const std::optional<std::string> sectionName = toBody(text, trim(section));
    if (!sectionName)
        return values;
    std::vector<std::optional<std::string>> names;
    for (const std::string_view key : keys)
        names.push_back(toBody(text, trim(key)));
    const std::string_view body = text.body;
    const std::optional<SectionSpan> span = findSection(body, *sectionName);
    if (!span)
        return values;
    for (std::size_t pos = span->headerEnd; pos < span->end;) {
        const Line line = lineAt(body, pos);
        pos = line.end;
        const Entry entry = classify(line.text);
        if (entry.kind != Kind::Key)
            continue;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!values[i] && names[i] && !names[i]->empty() && sameName(*names[i], entry.name))
                values[i] = fromBody(unquote(entry.value));
        }
    }
    return values;
}

ProfileSet setProfileKeys(
    ProfileText &text, std::string_view section, const std::vector<ProfileEntry> &entries)
{
    const std::string_view sectionName = trim(section);
    if (!isWritableSection(sectionName)
        || !std::all_of(entries.begin(), entries.end(), isWritableEntry))
        return ProfileSet::Invalid;
    const std::optional<std::string> name = toBody(text, sectionName);
    const std::optional<std::vector<ProfileEntry>> encoded = encodeEntries(text, entries);
    return name && encoded && setInBody(text.body, text.encoding, *name, *encoded)
        ? ProfileSet::Set
        : ProfileSet::Unencodable;
}
