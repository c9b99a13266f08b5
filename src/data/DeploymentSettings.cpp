/*
 * Finds the site's connection file and reads its settings into a plain struct. load() asks path()
 * afresh at each call, so a changed environment variable takes effect at the next load.
 */
#include "data/DeploymentSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace data {

QString DeploymentSettings::path() {
  const QString explicitPath = qEnvironmentVariable("DEMONSTRATIVO_CONFIG");
  // A variable set to an empty string counts as unset.
  if (!explicitPath.isEmpty()) return explicitPath;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("demonstrativo/connection.ini"));
}

DeploymentSettings DeploymentSettings::load() {
  QSettings file(path(), QSettings::IniFormat);
  file.beginGroup(QStringLiteral("connection"));
  DeploymentSettings settings;
  // A missing file or key raises no error here: the field is simply left empty.
  settings.serverName = file.value(QStringLiteral("server")).toString();
  settings.userName = file.value(QStringLiteral("user")).toString();
  settings.password = file.value(QStringLiteral("password")).toString();
  settings.rolePassword = file.value(QStringLiteral("role_password")).toString();
  settings.erpExtension = file.value(QStringLiteral("erp_extension")).toString();
  return settings;
}

}  // namespace data
