#include "data/DataModule_Library.h"

#include "data/DeploymentSettings.h"
#include "data/Formats.h"
#include "data/Query.h"
#include "data/SiteDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace data {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The connection's parameters for a session of its own; the site fills in server and credentials.
QStringList designParameters(const DeploymentSettings& site) {
  QStringList lines = {
      "SERVER NAME=" + site.serverName,
      "USER NAME=" + site.userName,
      "NET PROTOCOL=TNS",
      "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",
      "LANGDRIVER=BLLT1PT0",
      "SQLQRYMODE=SERVER",
      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1",
      "MAX ROWS=-1",
      "BATCH COUNT=200",
      "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",
      "ENABLE BCD=FALSE",
      "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",
      "ROWSET SIZE=20",
      "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",
      "DEFAULT COMPANY=1",
  };
  lines.insert(2, "PASSWORD=" + site.password);
  if (!site.erpExtension.isEmpty()) lines << "ERP EXTENSION=" + site.erpExtension;
  return lines;
}

}  // namespace

TDataModule_Library::TDataModule_Library() : Database1(QStringLiteral("Data_Base"), siteDriver) {
  Database1.setParams(designParameters(DeploymentSettings::load()));
  Database1.afterConnect = [this](Database& sender) { Database1AfterConnect(sender); };
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
  if (localizerActive_) QCoreApplication::removeTranslator(&cxLocalizer);
}

void TDataModule_Library::DataModuleCreate() {
  // The host executable's folder, also for a host that is not a Qt program.
  const QString hostFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  const QString path = QDir(hostFolder).filePath(QStringLiteral("traducaodevexpress.ini"));
  if (!QFileInfo::exists(path)) return;
  // The file's second language, whatever the session's LANGUAGE says.
  if (cxLocalizer.loadFile(path, 1)) localizerActive_ = QCoreApplication::installTranslator(&cxLocalizer);
}

void TDataModule_Library::Database1AfterConnect(Database& sender) {
  Query role(sender.alias());
  // The role password is a site setting; it never appears in a message or log.
  role.sql() << "SET ROLE NALVO_USER IDENTIFIED BY " + DeploymentSettings::load().rolePassword;
  role.execSql();

  Query nls(sender.alias());
  nls.sql() << "BEGIN NALVO.SET_NLS_PARAMETERS; END;";
  nls.execSql();

  const auto company = Formats::parseNumber(sender.param(QStringLiteral("DEFAULT COMPANY")));
  SetEmpresa(company.value_or(1.0));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  Query query(Database1.alias());
  query.sql() << "BEGIN NALVO.PKG_NALVO.SET_EMPRESA(:empresa); END;";
  query.setFloat(QStringLiteral("empresa"), codigo_empresa);
  query.execSql();
}

}  // namespace data
