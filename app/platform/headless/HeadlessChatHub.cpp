/*
 * Keeps one record per signed-in chat, holding its user id, status and the user ids it watches.
 * Signing in, signing out and setting a status change the record first and then notify the chats
 * that watch that user. Calls from a chat without a record do nothing.
 */
#include "app/platform/headless/HeadlessChatHub.h"

#include <algorithm>

#include "app/platform/headless/HeadlessChat.h"
#include "app/platform/services/Chat.h"

namespace headless {

// A user signed in on several devices is answered for by the record that signed in first.
int HeadlessChatHub::status_of(const std::string& user_id) const {
  auto it = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.user_id == user_id; });
  return it == clients_.end() ? services::kChatOffline : it->status;
}

bool HeadlessChatHub::sign_in(HeadlessChat& chat, const std::string& user_id, const std::string& token) {
  const bool accepted = accept_login ? accept_login(user_id, token) : !user_id.empty() && !token.empty();
  if (accepted && client_of(chat) == nullptr) {
    // The new record watches nobody yet, so the notice on the next line doesn't come back to it.
    clients_.push_back(Client{.chat = &chat, .user_id = user_id, .status = services::kChatOnline, .watched = {}});
    tell_watchers(user_id, services::kChatOnline);
  }
  return accepted;
}

void HeadlessChatHub::sign_out(HeadlessChat& chat) {
  const Client* client = client_of(chat);
  if (client == nullptr) return;
  // Copied because the erase below destroys the record that `client` points to.
  const std::string user_id = client->user_id;
  std::erase_if(clients_, [&](const Client& c) { return c.chat == &chat; });
  // Another device of the user may remain: if devices with statuses 2 and 5 are signed in and the
  // first leaves, watchers get 5.
  tell_watchers(user_id, status_of(user_id));
}

void HeadlessChatHub::send(const HeadlessChat& from, const std::string& to, const std::string& message) {
  const Client* sender = client_of(from);
  if (sender == nullptr) return;
  for (const Client& c : clients_) {
    if (c.user_id == to && c.chat != &from) c.chat->notify_message(sender->user_id, message);
  }
}

void HeadlessChatHub::set_status(const HeadlessChat& chat, int status) {
  Client* client = client_of(chat);
  if (client == nullptr) return;
  client->status = status;
  tell_watchers(client->user_id, status);
}

std::vector<std::pair<std::string, int>> HeadlessChatHub::watch(HeadlessChat& chat,
                                                                const std::vector<std::string>& user_ids) {
  Client* client = client_of(chat);
  if (client == nullptr) return {};
  std::vector<std::pair<std::string, int>> online;
  for (const std::string& id : user_ids) {
    if (std::find(client->watched.begin(), client->watched.end(), id) == client->watched.end()) {
      client->watched.push_back(id);
    }
    // The reply also covers ids watched before: with a online and b offline, {a, b} returns a
    // alone but watches both.
    if (const int status = status_of(id); status != services::kChatOffline) online.emplace_back(id, status);
  }
  return online;
}

HeadlessChatHub::Client* HeadlessChatHub::client_of(const HeadlessChat& chat) {
  auto it = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.chat == &chat; });
  return it == clients_.end() ? nullptr : &*it;
}

void HeadlessChatHub::tell_watchers(const std::string& user_id, int status) {
  for (const Client& c : clients_) {
    if (std::find(c.watched.begin(), c.watched.end(), user_id) != c.watched.end()) {
      c.chat->notify_status(user_id, status);
    }
  }
}

}  // namespace headless
