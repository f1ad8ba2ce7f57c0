#pragma once
// The texts a user reads or hears, in the language in use. The programs
// are written in German, which is also the fallback: a text that the
// language's catalog lacks shows in German, never empty. The catalogs
// come from the PO files in po/, compiled into the programs.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

// Marks a German text for the catalogs where it is not translated at once
// (a table of texts): Tr translates it where it is used.
constexpr const char* Mark(const char* german) { return german; }

// The text in the language in use.
const char* Tr(const char* german);

// A counted text: the form for n in the language in use (German has two,
// Arabic six); "%n" in it stands for n.
std::string TrN(const char* singular, const char* plural, long n);

// "%1" to "%9" in a text replaced by the arguments: a translation may put
// them in another order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments);

struct Language {
    std::string code;       // "de", "en", "pt_BR"
    std::string name;       // in itself: "Deutsch", "Türkçe"
    bool rightToLeft;
};

// German first, then every language with a catalog.
const std::vector<Language>& Languages();

// The first of the wanted languages (separated by ":", as in LANGUAGE)
// that has a catalog, as a code of Languages(); German where none has. A
// wanted one may name a country and more ("tr_TR.UTF-8", "pt-BR",
// "ar_EG@latin"): its language is then enough where the country's has no
// catalog of its own.
std::string ChooseLanguage(std::string_view wanted);

// The language the system's settings ask for (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), as ChooseLanguage gives it.
std::string LanguageOfTheSystem();

// The language in use from now on (a code of Languages(); any other:
// German); the one in use.
void UseLanguage(std::string_view code);
const Language& CurrentLanguage();

} // namespace plot
