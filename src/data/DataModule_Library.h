#pragma once

#include "data/Database.h"
#include "data/LanguageDispatcher.h"
#include "data/SiteDriver.h"
#include "data/ToolkitLocalizer.h"

#include <QString>

#include <memory>

namespace data {

// The shared data module: the connection every query of the module runs on and the interface
// language dispatcher. One instance, made at start-up.
class TDataModule_Library {
 public:
  TDataModule_Library();
  ~TDataModule_Library();

  // Database1's driver: the embedded database or the server, and the kind of handle DBSync attaches.
  std::shared_ptr<SiteDriver> siteDriver = std::make_shared<SiteDriver>();
  Database Database1;
  LanguageDispatcher siLangDispatcher_Main;

  // Loads "traducaodevexpress.ini" from the host executable's folder, when it is there.
  void DataModuleCreate();
  // Runs when Database1 opens a session of its own (never for a handle the host attached).
  void Database1AfterConnect(Database& sender);
  void SetEmpresa(double codigo_empresa);

  bool localizerActive() const { return localizerActive_; }

 private:
  ToolkitLocalizer cxLocalizer;
  bool localizerActive_ = false;
};

// The module-wide instance (null before start-up and after tear-down).
extern TDataModule_Library* DataModule_Library;

}  // namespace data
