#pragma once
// MusicEnum: the game's sound names. Each value is its own name, which is also the clip's
// file name under "Audio/".

class MusicEnum {
public:
    static constexpr const char* adopt = "adopt";  // a face finished
    static constexpr const char* button = "button";
    static constexpr const char* coin = "coin";
    static constexpr const char* fly = "fly";
    static constexpr const char* slide1 = "slide1";  // the slider starts a move
    static constexpr const char* slide2 = "slide2";
    static constexpr const char* upgrade = "upgrade";
    static constexpr const char* win = "win";
    static constexpr const char* zhuanChang = "zhuanChang";  // the box turns to the next face
    static constexpr const char* chouJiangOne = "chouJiangOne";
    static constexpr const char* bgmMain = "bgmMain";
    static constexpr const char* bgmGame = "bgmGame";  // the music of play
    static constexpr const char* chest_moving = "chest_moving";
    static constexpr const char* chest_open = "chest_open";
    static constexpr const char* chest_reward = "chest_reward";
    static constexpr const char* diamond_get = "diamond_get";
    static constexpr const char* diamond_reach = "diamond_reach";
    static constexpr const char* diamond_roll = "diamond_roll";
    static constexpr const char* reward_show = "reward_show";
    static constexpr const char* skin_reach = "skin_reach";
    static constexpr const char* skin_show = "skin_show";
    static constexpr const char* kaic = "kaic";
    static constexpr const char* gift_show = "gift_show";
    static constexpr const char* yanhua = "yanhua";  // fireworks when a face is finished
};
