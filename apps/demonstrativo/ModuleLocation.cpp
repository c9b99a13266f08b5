/*
 * Finds the module and the ERP extension through one shared lookup, locate, and builds from the
 * extension's path the parameter list that opens the ERP file.
 */
#include "ModuleLocation.h"

#include <QFileInfo>

namespace {

// An override is returned as given, even when no such file exists, and an empty variable counts as
// unset. The build path is the last resort and is not checked either.
QString locate(const char* variable, const QString& installed, const char* built) {
  const QString overridden = qEnvironmentVariable(variable);
  if (!overridden.isEmpty()) return overridden;
  // The tool's own folder, known before any application object exists.
  const QString beside = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') + installed;
  if (QFileInfo::exists(beside)) return QFileInfo(beside).canonicalFilePath();
  return QString::fromUtf8(built);
}

}  // namespace

QString modulePath() {
  return locate("DEMONSTRATIVO_MODULE", QStringLiteral("../" DM_INSTALL_LIBDIR "/libdemonstrativo.so"),
                DM_BUILD_MODULE);
}

QString erpExtensionPath() {
  return locate("DEMONSTRATIVO_ERP_EXTENSION", QStringLiteral("../" DM_INSTALL_LIBDIR "/demonstrativo/erp.so"),
                DM_BUILD_ERP_EXTENSION);
}

QStringList toolConnectionParameters(const QString& file) {
  return {QStringLiteral("SERVER NAME=") + file, QStringLiteral("ERP EXTENSION=") + erpExtensionPath(),
          QStringLiteral("DEFAULT COMPANY=1")};
}
