#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/SetCommand.h"

// `velmora set` called in-process on its arguments.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

inline Ran RunWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Ran run;
    run.status = RunSet(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A test with a folder of its own for the files it hands the command.
class SetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-" + std::string(unit.current_test_info()->test_suite_name()) + "-" +
                 std::to_string(unit.random_seed()) + "-" + unit.current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path m_dir;
};
