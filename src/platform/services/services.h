#pragma once

namespace ew {

class Ads;
class AppUpdate;
class Bundles;
class Chat;
class Clock;
class Database;
class Device;
class Http;
class Preferences;
class PushMessaging;
class SignIn;
struct Settings;

/// Everything outside the game that it talks to. Include the header of each service that you use.
struct Services {
    const Settings& settings;
    const Clock& clock;
    Database& database;
    SignIn& signIn;
    Chat& chat;
    Http& http;
    Bundles& bundles;
    Preferences& preferences;
    Device& device;
    AppUpdate& update;
    PushMessaging& push;
    Ads& ads;
};

}  // namespace ew
