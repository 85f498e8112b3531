// A fixture whose test suite has a PostgreSQL server of its own, started before the suite's
// first test and stopped after its last; each test fails at once where it did not start.
#pragma once

#include "tests/engines/Engines.h"

#include <gtest/gtest.h>

#include <string>

namespace engines {

template <class Base = ::testing::Test>
class WithPostgresServer : public Base {
protected:
    static void SetUpTestSuite()
    {
        s_server = new PostgresServer;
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

    static const PostgresServer& Server() { return *s_server; }

private:
    static inline PostgresServer* s_server = nullptr;
    static inline std::string s_error;
};

}  // namespace engines
