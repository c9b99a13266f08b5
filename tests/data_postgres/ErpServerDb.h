#pragma once

#include "data/Driver.h"
#include "support/PrivateServer.h"
#include "support/ServerErpDatabase.h"

#include <memory>
#include <string>

namespace test {

// A database on the test program's private server with the ERP's schema (and no data), made once.
const std::string& erpServerUrl();

// A session of the module's own on it.
std::unique_ptr<data::Session> openServerSession(const std::string& url = erpServerUrl());

}  // namespace test
