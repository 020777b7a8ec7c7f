// Feeds the profile reader and writer arbitrary files and names; any broken promise aborts.
#include "profile/profile_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// Splits the input at its first bytes into names and values, the rest is the file.
struct Input {
    std::string section;
    std::vector<ProfileEntry> entries;
    std::string otherSection;
    std::string otherKey;
    std::string file;
};

std::string take(std::string_view &data)
{
    const std::size_t end = std::min(data.find('\x01'), data.size());
    std::string part(data.substr(0, end));
    data.remove_prefix(std::min(end + 1, data.size()));
    return part;
}

Input parse(std::string_view data)
{
    Input in;
    in.section = take(data);
    in.otherSection = take(data);
    in.otherKey = take(data);
    const int count = data.empty() ? 0 : data.front() % 4;
    if (!data.empty())
        data.remove_prefix(1);
    for (int i = 0; i < count; ++i) {
        std::string key = take(data);
        in.entries.emplace_back(std::move(key), take(data));
    }
    in.file = std::string(data);
    return in;
}

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return fold(x) == fold(y);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input in = parse(std::string_view(reinterpret_cast<const char *>(data), size));

    // Decoding loses nothing: an untouched file is written back byte for byte.
    ProfileText text = decodeProfile(in.file);
    require(encodeProfile(text) == in.file);

    std::vector<std::string_view> keys;
    for (const auto &entry : in.entries)
        keys.push_back(entry.first);
    (void)readProfileKeys(text, in.section, keys);
    const auto otherBefore = readProfileKeys(text, in.otherSection, { in.otherKey });

    const ProfileText original = text;
    if (!replaceProfileSection(text, in.section, in.entries)) {
        require(encodeProfile(text) == in.file);
        return 0;
    }
    // What was written reads back from the file's bytes, the last of duplicate keys excepted.
    const ProfileText reread = decodeProfile(encodeProfile(text));
    const auto written = readProfileKeys(reread, in.section, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool firstOfItsName = true;
        for (std::size_t j = 0; j < i; ++j)
            firstOfItsName = firstOfItsName && !sameName(keys[j], keys[i]);
        if (firstOfItsName)
            require(written[i] == in.entries[i].second);
    }
    // Every key of every other section keeps its value.
    if (!sameName(in.otherSection, in.section))
        require(readProfileKeys(reread, in.otherSection, { in.otherKey }) == otherBefore);
    return 0;
}
