#pragma once
// The two fixed texts shown over the bare window: before the first save is opened, and after.
// The second also stands on every page and is shown once a save is opened through the dialog.

namespace velk::ui {

inline constexpr const char* kIdleHintBeforeLoad = "'파일->열기' 로 세이브파일을 불러오세요";
inline constexpr const char* kIdleHintAfterLoad =
    "다른 파일을 불러오기 전에 반드시 '적용' 을 눌러주세요";

} // namespace velk::ui
