// Checks the screen pictures of the demo course (".PIC", ".CIC"): the study viewer merges each
// one over the picture shown before it, so a picture must cover its whole area; a cell left
// clear would show a piece of the previous picture through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path course_dir = fs::path(TQ_SOURCE_DIR) / "course";

// The legend letters of a cell-art picture that leave the screen as it was ("L=clear").
std::set<char> clear_letters(const std::string& legend) {
    std::set<char> letters;
    std::istringstream words(legend);
    for (std::string word; words >> word;)
        if (word.size() > 2 && word[1] == '=' && word.substr(2) == "clear") letters.insert(word[0]);
    return letters;
}

TEST(demo_course_pictures, screen_pictures_cover_their_whole_area) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(course_dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".PIC" && ext != ".CIC") continue;
        ++pictures;
        std::ifstream in(entry.path());
        std::set<char> clear;
        bool in_colors = false;
        int row = 0;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("legend ", 0) == 0) clear = clear_letters(line);
            else if (line == "colors") in_colors = true;
            else if (in_colors) {
                ++row;
                for (char c : line)
                    EXPECT_EQ(clear.count(c), 0u)
                        << entry.path().filename().string() << " row " << row << ": " << line;
            }
        }
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
