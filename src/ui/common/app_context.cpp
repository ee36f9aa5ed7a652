#include "ui/common/app_context.h"

#include "core/dxcc/country_choice.h"

namespace veltrano {

CountryFile usersCountryFile() { return loadCountryFile(); }

AppContext withCountryDefaults(AppContext ctx, QLocale::Language language)
{
    ctx.dateForm = defaultDateForm(language);
    // Read here, not in the core: the core takes the values and stays a function of them.
    ctx.paper = paperForLocale(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_PAPER"), qEnvironmentVariable("LANG"));
    return ctx;
}

} // namespace veltrano
