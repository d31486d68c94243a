#pragma once
// Rows of a group are centred on the group's origin: with n rows and a pitch of p world units,
// row i (0-based, lowest first) stands at local y = p*i - p*(n - 1)/2.

namespace glint {

constexpr float RowLocalY(int row, int rowCount, float pitch) {
  return pitch * static_cast<float>(row) - pitch * static_cast<float>(rowCount - 1) / 2.0f;
}

}  // namespace glint
