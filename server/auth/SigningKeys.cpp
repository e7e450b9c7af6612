/*
 * Makes, stores and reads Ed25519 keys as Base64 text. Only the 32-byte seed is kept on disk,
 * since the whole pair follows from it; from_seed_text serves a given text and the key file alike.
 * load_or_create writes a new seed when the file is missing and then reads it back, so a first
 * start and a later one end on the same path. The public half goes out through publish_to and
 * comes back through read_public_key_file.
 */
#include "server/auth/SigningKeys.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <fmt/format.h>
#include <string>

#include "common/Files.h"
#include "server/auth/Sodium.h"

namespace auth {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // Some character is not blank by now, so the last one is found too: in " ab\n" first is 1 and
  // the last is 2, which gives two characters.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

ludo::Result<SigningKeys> from_seed(std::string_view seed) {
  // libsodium gets a bare pointer and reads crypto_sign_SEEDBYTES from it, so a shorter seed must
  // be turned away before the call.
  if (seed.size() != crypto_sign_SEEDBYTES) return ludo::error(ludo::ErrorKind::bad_input, "the signing key seed must be 32 bytes");
  ensure_sodium();
  SigningKeys keys;
  crypto_sign_seed_keypair(keys.public_key.data(), keys.secret.data(), reinterpret_cast<const unsigned char*>(seed.data()));
  return keys;
}

// A new file only the owner can read; an existing one is never overwritten.
ludo::Result<void> write_private_file(const std::filesystem::path& path, std::string_view text) {
  // O_EXCL makes the open fail when the file exists, so of two starts at once the later cannot
  // replace the key of the earlier. The mode is given at creation, which leaves no moment with
  // wider access.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return ludo::error(fmt::format("{} cannot be created", path.string()));
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Closed before either result is tested, so a short write does not leak the descriptor.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return ludo::error(fmt::format("{} cannot be written", path.string()));
  return {};
}

}  // namespace

ludo::Result<SigningKeys> SigningKeys::from_seed_text(std::string_view base64) {
  const auto seed = from_base64(trimmed(base64));
  if (!seed) return ludo::error(ludo::ErrorKind::bad_input, "the signing key seed is not Base64");
  auto keys = from_seed(*seed);
  sodium_memzero(const_cast<char*>(seed->data()), seed->size());
  return keys;
}

ludo::Result<SigningKeys> SigningKeys::load_or_create(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ludo::error(fmt::format("{} cannot be made: {}", folder.string(), ec.message()));
  const auto file = folder / kSecretFile;
  if (!std::filesystem::exists(file, ec)) {
    ensure_sodium();
    std::string seed(crypto_sign_SEEDBYTES, '\0');
    randombytes_buf(seed.data(), seed.size());
    const auto made = write_private_file(file, to_base64(seed) + "\n");
    // This buffer is wiped before `made` is looked at, so the early return on failure comes after
    // it too.
    sodium_memzero(seed.data(), seed.size());
    if (!made) return made.failure();
  }
  const auto text = ludo::read_file(file);
  if (!text) return ludo::error(fmt::format("{} cannot be read", file.string()));
  auto keys = from_seed_text(*text);
  if (!keys) return ludo::error(keys.error_kind(), fmt::format("{}: {}", file.string(), keys.error()));
  return keys;
}

ludo::Result<void> SigningKeys::publish(const std::filesystem::path& folder) const { return publish_to(folder / kPublicFile); }

ludo::Result<void> SigningKeys::publish_to(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // 32 bytes become 44 characters and a newline, which trimmed takes off again on reading.
  const std::string text =
      to_base64(std::string_view(reinterpret_cast<const char*>(public_key.data()), public_key.size())) + "\n";
  std::string why;
  if (!ludo::write_file_atomically(file, text, &why)) return ludo::error(why);
  return {};
}

ludo::Result<PublicKey> public_key_from_text(std::string_view base64) {
  const auto bytes = from_base64(trimmed(base64));
  PublicKey key{};
  // The copy below fills an array of fixed size, so the decoded length must match it exactly.
  if (!bytes || bytes->size() != key.size()) return ludo::error(ludo::ErrorKind::bad_input, "not the Base64 of a 32-byte public key");
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

ludo::Result<PublicKey> read_public_key_file(const std::filesystem::path& file) {
  const auto text = ludo::read_file(file);
  if (!text) return ludo::error(fmt::format("{} cannot be read", file.string()));
  auto key = public_key_from_text(*text);
  if (!key) return ludo::error(key.error_kind(), fmt::format("{}: {}", file.string(), key.error()));
  return key;
}

}  // namespace auth
