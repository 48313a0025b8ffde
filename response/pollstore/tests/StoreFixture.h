#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pollcellar/EmbeddedDB.h"
#include "pollstore/Pollstore.h"
#include "wbtesting/TempDir.h"

// Every test gets a database file of its own.
class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        pollcellar::SetDatabaseFile(File());
        store_ = Pollstore::GetInstance();
        ASSERT_EQ(store_->Init(), POLLSTORE_OK);
    }
    void TearDown() override {
        pollcellar::FailNextCommits(0);
        store_->Close();
        if (side_) side_->Release();
        pollcellar::SetDatabaseFile({});
    }

    std::string File() const { return (dir_ / "response.db").string(); }

    // A second connection to the same file, for setting up faults and looking at raw rows.
    EmbeddedDB& Side() {
        if (!side_) {
            side_ = EmbeddedDBFactory::GetInstance()->CreateObject(1);
            EXPECT_TRUE(side_->Open());
        }
        return *side_;
    }
    void SideWrite(const char* sql) {
        ASSERT_EQ(Side().Execute(sql, STMT_INSERT), EMBEDDED_DB_OK);
        ASSERT_TRUE(Side().Commit());
    }
    std::string SideValue(const std::string& sql) {
        EXPECT_EQ(Side().Execute(sql.c_str(), STMT_SELECT), EMBEDDED_DB_OK);
        const char* const* values = nullptr;
        const unsigned long* lengths = nullptr;
        int columns = 0;
        if (!Side().FetchRow(values, lengths, columns) || !values[0]) return "<none>";
        return std::string(values[0], lengths[0]);
    }
    int SideCount(const std::string& table) { return std::stoi(SideValue("SELECT count(*) FROM " + table)); }

    wbtesting::TempDir dir_;
    Pollstore* store_ = nullptr;
    EmbeddedDB* side_ = nullptr;
};

template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    ASSERT_LT(text.size(), N);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
}
