#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "phone/phone_share.h"

namespace korvalin::test {

// "http://127.0.0.1:PORT" of a link.
inline std::string linkOrigin(const std::string& link) { return link.substr(0, link.find('/', 7)); }

// A share of two small files on 127.0.0.1 that records its events.
class ShareFixture : public ::testing::Test {
 public:
  static constexpr std::string_view kCaption = "EG 1 <Macht> hoch & \"die\" 'Tür'";

  void startShare(std::chrono::seconds lifetime = std::chrono::minutes(10)) {
    phone::ShareSetup setup;
    setup.address = "127.0.0.1";
    setup.lifetime = lifetime;
    setup.song.caption = std::string(kCaption);
    setup.song.seconds = 28;
    for (int i = 0; i < 100000; ++i) setup.song.mp3 += static_cast<char>('a' + i % 26);
    for (int i = 0; i < 80000; ++i) setup.song.m4r += static_cast<char>('0' + i % 10);
    setup.soundName = "Kirchenorgel";
    setup.onEvent = [this](const phone::ShareEvent& event) {
      const std::lock_guard lock(mutex_);
      events_.push_back(event);
    };
    mp3_ = setup.song.mp3;
    m4r_ = setup.song.m4r;
    auto started = phone::PhoneShare::start(std::move(setup));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<phone::PhoneShare>>(started));
    share_ = std::move(std::get<std::unique_ptr<phone::PhoneShare>>(started));
    link_ = share_->link();
    host_ = "127.0.0.1:" + std::to_string(share_->port());
  }

  // The share reports its end into events_: it ends first.
  void TearDown() override { share_.reset(); }

  std::vector<phone::ShareEvent> events() {
    const std::lock_guard lock(mutex_);
    return events_;
  }
  int downloads() {
    int n = 0;
    for (const auto& e : events()) n += e.kind == phone::ShareEvent::Kind::FileDownloaded;
    return n;
  }

  std::unique_ptr<phone::PhoneShare> share_;
  std::string link_;  // "http://127.0.0.1:PORT/TOKEN/"
  std::string host_;
  std::string mp3_, m4r_;

 private:
  std::mutex mutex_;
  std::vector<phone::ShareEvent> events_;
};

}  // namespace korvalin::test
