// The game's version resource as Windows reads it (Explorer's properties, Task Manager, the
// download checks): the name in Japanese, the project's version in both its numbers and its
// texts, the copyright line of LICENSE and its holder as the company, the original file name.
// Usage: test_version_info <porune.exe> <LICENSE> [gtest flags]
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring g_program;
std::wstring g_license;

std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                       static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      wide.data(), size);
  return wide;
}

// The LICENSE line that starts with "Copyright", without its line ending.
std::wstring CopyrightLine() {
  std::ifstream in(g_license.c_str(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Copyright ", 0) == 0) return FromUtf8(line);
  }
  return {};
}

class VersionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(g_program.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource (error " << GetLastError() << ")";
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(g_program.c_str(), 0, size, data_.data()));
    struct Translation {
      WORD language, codePage;
    }* translations = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translations), &length));
    ASSERT_GE(length, sizeof(Translation));
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
             translations->codePage);
    block_ = block;
  }

  // The text under `name` in the block the translation table names; empty when it has none.
  std::wstring Text(const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), (block_ + name).c_str(), reinterpret_cast<void**>(&value),
                        &length) ||
        value == nullptr) {
      return {};
    }
    return std::wstring(value, wcsnlen(value, length));
  }

  std::vector<BYTE> data_;
  std::wstring block_;
};

TEST_F(VersionInfoTest, TextsNameTheGameItsVersionAndItsCopyright) {
  const std::wstring copyright = CopyrightLine();
  ASSERT_FALSE(copyright.empty()) << "LICENSE has no copyright line";
  // "Copyright (c) <year> <holder>": the holder is the company.
  const std::size_t afterYear = copyright.find(L' ', copyright.find(L')') + 2);
  ASSERT_NE(afterYear, std::wstring::npos);
  const std::wstring holder = copyright.substr(afterYear + 1);
  const std::wstring version = FromUtf8(PORUNE_VERSION);
  const std::wstring name = L"\u30DD\u30EB\u30CD";  // ポルネ, spelled out so no encoding hides it
  const struct {
    const wchar_t* key;
    std::wstring expected;
  } cases[] = {
      {L"FileDescription", name},
      {L"ProductName", name},
      {L"FileVersion", version},
      {L"ProductVersion", version},
      {L"LegalCopyright", copyright},
      {L"CompanyName", holder},
      {L"OriginalFilename", L"porune.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key);
    EXPECT_EQ(Text(c.key), c.expected);
  }
}

TEST_F(VersionInfoTest, NumbersAreTheProjectVersion) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  unsigned parts[4] = {0, 0, 0, 0};
  std::sscanf(PORUNE_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
  const DWORD high = MAKELONG(parts[1], parts[0]), low = MAKELONG(parts[3], parts[2]);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: test_version_info <porune.exe> <LICENSE> [gtest flags]\n");
    return 2;
  }
  g_program = argv[1];
  g_license = argv[2];
  return RUN_ALL_TESTS();
}
