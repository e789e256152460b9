#pragma once
// The message popup's layouts: text and one button, a reward list and one button, text and yes/no
// buttons, text and a close cross.
enum class PopupMessageType { Notice = 0, Reward = 1, YesNo = 2, Info = 3 };
