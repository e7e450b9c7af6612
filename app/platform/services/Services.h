#pragma once
// The outside services one device reaches, by kind. Each App owns one set; tests give headless
// ones, the window gives real ones.

#include <memory>

#include "app/platform/services/Ads.h"
#include "app/platform/services/AndroidBridge.h"
#include "app/platform/services/Audio.h"
#include "app/platform/services/Auth.h"
#include "app/platform/services/Chat.h"
#include "app/platform/services/Device.h"
#include "app/platform/services/Facebook.h"
#include "app/platform/services/Google.h"
#include "app/platform/services/Http.h"
#include "app/platform/services/RoomService.h"
#include "app/platform/services/SocketIo.h"

namespace services {

struct Services {
  std::unique_ptr<Device> device;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<AndroidBridge> android;
  std::unique_ptr<Ads> ads;
  std::unique_ptr<Http> http;
  std::unique_ptr<Auth> auth;  // the hosted sign-in service
  std::unique_ptr<Google> google;
  std::unique_ptr<Facebook> facebook;
  SocketIoFactory socket_io;  // empty: the device has no network adapter
  std::unique_ptr<RoomService> rooms;  // the hosted room service; null: none reached
  std::unique_ptr<Chat> chat;
};

}  // namespace services
