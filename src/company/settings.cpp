#include "company/settings.h"

#include "company/posting_accounts.h"

#include <QDir>

namespace tolvik::inline company {
namespace {

template <class... Groups>
void provideAll(storage::Folder& folder, User& user, storage::Folder* model)
{
    (provideSettings(folder, user, model ? loadSettings<Groups>(*model) : Groups()), ...);
}

} // namespace

std::optional<storage::SettingsFile> readSettingsFile(storage::Folder& folder, const QString& file)
{
    const auto content = folder.read(file);
    if (!content)
        return std::nullopt;
    return storage::SettingsFile(*content, folder.pathOf(file));
}

bool hasSettingsFile(storage::Folder& folder, const QString& file)
{
    try {
        return readSettingsFile(folder, file).has_value();
    } catch (const Error& error) {
        if (error.fault() != Fault::SettingsDamaged)
            throw;
        return false;
    }
}

void provideSettingsFile(storage::Folder& folder, User& user, const QString& file, const std::function<void()>& write)
{
    if (hasSettingsFile(folder, file))
        return;
    const bool isDamaged = folder.exists(file);
    write();
    if (isDamaged)
        user.tell("Seadete fail " + QDir::toNativeSeparators(folder.pathOf(file)) +
                  " oli rikutud ja tehti uuesti.\nVaadake seaded üle.");
}

void memmid(storage::Folder& folder, User& user, storage::Folder* model)
{
    provideAll<Yparms, PuhkusSettings, Sotsiaal, Palgalht, Haigus, Sotsmaks>(folder, user, model);
    provideSettingsFile(folder, user, KSeaded::file, [&] { KSeaded().save(folder); });
}

} // namespace tolvik::inline company
