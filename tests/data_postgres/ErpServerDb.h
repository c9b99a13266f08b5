#pragma once

#include "data/Driver.h"
#include "support/PrivateServer.h"

#include <memory>
#include <string>

namespace test {

// A database on the test program's private server with the ERP's schema (and no data), made once.
const std::string& erpServerUrl();

// A new database of that name on the private server with the ERP's schema and the rows `fixture`
// inserts (SQL run as it is); returns its URL.
std::string createErpDatabase(const std::string& name, const std::string& fixture = {});

// A session of the module's own on it.
std::unique_ptr<data::Session> openServerSession(const std::string& url = erpServerUrl());

}  // namespace test
