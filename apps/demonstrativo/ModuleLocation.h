#pragma once

#include <QString>

// Where the module and the ERP extension are: beside the installed tool (../lib), else in the build
// tree; DEMONSTRATIVO_MODULE and DEMONSTRATIVO_ERP_EXTENSION override both.
QString modulePath();
QString erpExtensionPath();
