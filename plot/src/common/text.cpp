#include "plot/text.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <cstring>

#include "catalog.h"

namespace plot {

namespace {

// A catalog translates these two like any text: its language's name in
// itself, and its direction, as GTK's catalogs do.
// TRANSLATORS: the name of your language in itself: English, Türkçe.
constexpr const char* languageName = Mark("Deutsch");
// TRANSLATORS: "default:RTL" for a language written from right to left,
// "default:LTR" for any other.
constexpr const char* direction = Mark("default:LTR");

const detail::Catalog* current = nullptr;

const detail::CatalogEntry* find(const detail::Catalog* catalog, const char* german)
{
    if (!catalog)
        return nullptr;
    const auto* end = catalog->entries + catalog->size;
    const auto* entry = std::lower_bound(catalog->entries, end, german,
        [](const detail::CatalogEntry& e, const char* text) { return std::strcmp(e.german, text) < 0; });
    return entry != end && std::strcmp(entry->german, german) == 0 ? entry : nullptr;
}

const char* translate(const detail::Catalog* catalog, const char* german)
{
    const detail::CatalogEntry* entry = find(catalog, german);
    return entry ? entry->forms[0] : german;
}

std::vector<Language> listLanguages()
{
    std::vector<Language> list { { "de", languageName, false } };
    for (std::size_t i = 0; i < detail::catalogCount; ++i) {
        const detail::Catalog* c = &detail::catalogs[i];
        list.push_back({ c->code, translate(c, languageName), std::strcmp(translate(c, direction), "default:RTL") == 0 });
    }
    return list;
}

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

const char* Tr(const char* german)
{
    return translate(current, german);
}

std::string TrN(const char* singular, const char* plural, long n)
{
    const unsigned long count = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    const detail::CatalogEntry* entry = find(current, singular);
    std::string text;
    if (entry) {
        const unsigned long form = current->plural(count);
        text = entry->forms[form < entry->formCount ? form : entry->formCount - 1];
    } else {
        text = count == 1 ? singular : plural;
    }
    replaceAll(text, "%n", std::to_string(n));
    return text;
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t number = i + 1 < text.size() ? std::size_t(text[i + 1] - '0') : 0;
        if (text[i] == '%' && number >= 1 && number <= arguments.size()) {
            out += arguments.begin()[number - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const std::vector<Language>& Languages()
{
    static const std::vector<Language> list = listLanguages();
    return list;
}

std::string ChooseLanguage(std::string_view wanted)
{
    const auto known = [](std::string_view code) {
        return std::any_of(Languages().begin(), Languages().end(), [&](const Language& l) { return l.code == code; });
    };
    while (!wanted.empty()) {
        const auto colon = wanted.find(':');
        const std::string_view piece = wanted.substr(0, colon);
        wanted = colon == std::string_view::npos ? "" : wanted.substr(colon + 1);
        // "ar_EG.UTF-8@latin": the language and country, as the catalogs
        // name them ("ar", "pt_BR").
        std::string code(piece.substr(0, piece.find_first_of(".@")));
        const auto country = code.find_first_of("-_");
        for (std::size_t i = 0; i < code.size(); ++i) {
            const unsigned char c = code[i];
            code[i] = i == country ? '_' : char(i < country ? std::tolower(c) : std::toupper(c));
        }
        if (!code.empty() && known(code))
            return code;
        if (country != std::string::npos && known(code.substr(0, country)))
            return code.substr(0, country);
    }
    return "de";
}

// As every gettext or Qt program reads them: the list in LANGUAGE, then
// the first of LC_ALL, LC_MESSAGES and LANG that is set. Unlike glibc's
// gettext, the list counts also where the locale is C, as on many
// machines set up without one.
std::string LanguageOfTheSystem()
{
    const char* list = std::getenv("LANGUAGE");
    std::string wanted = list ? list : "";
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            wanted = wanted + ":" + value;
            break;
        }
    }
    return ChooseLanguage(wanted);
}

void UseLanguage(std::string_view code)
{
    current = nullptr;
    for (std::size_t i = 0; i < detail::catalogCount; ++i)
        if (code == detail::catalogs[i].code)
            current = &detail::catalogs[i];
}

const Language& CurrentLanguage()
{
    for (const Language& l : Languages())
        if (l.code == (current ? current->code : "de"))
            return l;
    return Languages().front();
}

} // namespace plot
