#pragma once

namespace tallowmere {

class FrmTallowmere;

// The option boxes kept from one use to the next, in the file named by
// w.state.UserDataPath: ten 128-byte records, the first two bytes of record
// i + 1 holding box i as a signed 16-bit little-endian value.
inline constexpr int kRecordLength = 128;

// Sets the boxes from the file (each as a click would), or to the first-start
// values when there is no file. A file shorter than ten records is read as
// far as it goes.
void GetUserData(FrmTallowmere& w);
// Writes the ten values in place; a missing file is created.
void SaveUserData(FrmTallowmere& w);

}  // namespace tallowmere
