// Country and region codes the consent rules name. GdprCountries lists the countries where the
// GDPR question is asked, in their fixed order.
#pragma once

#include <array>
#include <string_view>

namespace pw {

// Two-letter upper-case codes, compared as exact text with what the geolocation answer gives, so
// "fr" would not match France. Some differ from the English name: Croatia is "HR", Germany "DE",
// Spain "ES" and the United Kingdom "GB". The views point at string literals, which live for the
// whole run.
struct CountryCode {
    static constexpr std::string_view Austria = "AT";
    static constexpr std::string_view Belgium = "BE";
    static constexpr std::string_view Bulgaria = "BG";
    static constexpr std::string_view Croatia = "HR";
    static constexpr std::string_view Cyprus = "CY";
    static constexpr std::string_view CzechRepublic = "CZ";
    static constexpr std::string_view Denmark = "DK";
    static constexpr std::string_view Estonia = "EE";
    static constexpr std::string_view Finland = "FI";
    static constexpr std::string_view France = "FR";
    static constexpr std::string_view Germany = "DE";
    static constexpr std::string_view Greece = "GR";
    static constexpr std::string_view Hungary = "HU";
    static constexpr std::string_view Ireland = "IE";
    static constexpr std::string_view Italy = "IT";
    static constexpr std::string_view Latvia = "LV";
    static constexpr std::string_view Lithuania = "LT";
    static constexpr std::string_view Luxembourg = "LU";
    static constexpr std::string_view Malta = "MT";
    static constexpr std::string_view Netherlands = "NL";
    static constexpr std::string_view Poland = "PL";
    static constexpr std::string_view Portugal = "PT";
    static constexpr std::string_view Romania = "RO";
    static constexpr std::string_view Slovakia = "SK";
    static constexpr std::string_view Slovenia = "SI";
    static constexpr std::string_view Spain = "ES";
    static constexpr std::string_view Sweden = "SE";
    static constexpr std::string_view UnitedKingdom = "GB";
    static constexpr std::string_view USA = "US";
};

// Region codes mean something only together with a country: "CA" as a country code is Canada, so
// test it against regionCode and only once the country is known to be USA.
struct RegionCode {
    static constexpr std::string_view California = "CA";
};

// The size must match the entries. Too small does not compile, but too large fills the tail with
// empty views, and an empty country code (a failed lookup) would then be found in the list. Adding
// a country therefore means a constant above, an entry here and a size of 29. USA is left out
// because there the region decides.
inline constexpr std::array<std::string_view, 28> kGdprCountries = {
    CountryCode::Austria,     CountryCode::Belgium,   CountryCode::Bulgaria,   CountryCode::Croatia,
    CountryCode::Cyprus,      CountryCode::CzechRepublic, CountryCode::Denmark, CountryCode::Estonia,
    CountryCode::Finland,     CountryCode::France,    CountryCode::Germany,    CountryCode::Greece,
    CountryCode::Hungary,     CountryCode::Ireland,   CountryCode::Italy,      CountryCode::Latvia,
    CountryCode::Lithuania,   CountryCode::Luxembourg, CountryCode::Malta,     CountryCode::Netherlands,
    CountryCode::Poland,      CountryCode::Portugal,  CountryCode::Romania,    CountryCode::Slovakia,
    CountryCode::Slovenia,    CountryCode::Spain,     CountryCode::Sweden,     CountryCode::UnitedKingdom,
};

}  // namespace pw
