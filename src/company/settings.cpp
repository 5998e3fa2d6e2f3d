#include "company/settings.h"

#include "company/posting_accounts.h"

namespace tolvik::inline company {
namespace {

template <class... Groups>
void provideAll(storage::Folder& folder, storage::Folder* model)
{
    (provideSettings(folder, model ? loadSettings<Groups>(*model) : Groups()), ...);
}

} // namespace

std::optional<storage::SettingsFile> readSettingsFile(storage::Folder& folder, const QString& file)
{
    const auto content = folder.read(file);
    if (!content)
        return std::nullopt;
    return storage::SettingsFile(*content, folder.pathOf(file));
}

void memmid(storage::Folder& folder, storage::Folder* model)
{
    provideAll<Yparms, PuhkusSettings, Sotsiaal, Palgalht, Haigus, Sotsmaks>(folder, model);
    if (!folder.exists(KSeaded::file))
        KSeaded().save(folder);
}

} // namespace tolvik::inline company
