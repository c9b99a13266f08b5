#pragma once

#include <QString>

namespace data {

// Where the module's own connection goes and with which credentials. These are set per site in a
// configuration file, never in the code: $DEMONSTRATIVO_CONFIG, else
// $XDG_CONFIG_HOME/demonstrativo/connection.ini (~/.config/...), with keys under [connection]:
// server, user, password, role_password, erp_extension.
struct DeploymentSettings {
  QString serverName;
  QString userName;
  QString password;
  QString rolePassword;
  QString erpExtension;

  static DeploymentSettings load();
  static QString path();
};

}  // namespace data
