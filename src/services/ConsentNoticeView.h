#pragma once
// What the consent check needs of its notice: a pop-up over a dimming backdrop, shown and
// hidden with its animation. The notice's agree, terms and privacy controls call the check's
// AgreeClicked, OpenTos and OpenPrivacy.
namespace glint {

class ConsentNoticeView {
 public:
  virtual ~ConsentNoticeView() = default;
  /// Shows (true) or hides the notice and its backdrop.
  virtual void ToggleNotice(bool show) = 0;
};

}  // namespace glint
