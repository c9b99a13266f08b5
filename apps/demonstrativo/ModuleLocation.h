#pragma once

#include <QString>
#include <QStringList>

// Where the module and the ERP extension are: beside the installed tool (../lib), else in the build
// tree; DEMONSTRATIVO_MODULE and DEMONSTRATIVO_ERP_EXTENSION override both.
QString modulePath();
QString erpExtensionPath();

// The parameters of the module's own connection to the ERP database FILE, as the tool opens it:
// the ERP extension loaded and company 1 as the session's default.
QStringList toolConnectionParameters(const QString& file);
