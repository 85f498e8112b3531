// A fixture whose test suite has a database server of its own (PostgreSQL or MariaDB), started
// before the suite's first test and stopped after its last; each test fails at once where it
// did not start.
#pragma once

#include "tests/engines/Engines.h"

#include <gtest/gtest.h>

#include <string>

namespace engines {

template <class ServerType, class Base = ::testing::Test>
class WithServer : public Base {
protected:
    static void SetUpTestSuite()
    {
        s_server = new ServerType;
        s_error.clear();
        if (!s_server->Start(&s_error))
            s_server->Stop();
    }

    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(s_server->Running()) << s_error;
    }

    static const ServerType& Server() { return *s_server; }

private:
    static inline ServerType* s_server = nullptr;
    static inline std::string s_error;
};

template <class Base = ::testing::Test>
using WithPostgresServer = WithServer<PostgresServer, Base>;

template <class Base = ::testing::Test>
using WithMariaDbServer = WithServer<MariaDbServer, Base>;

}  // namespace engines
