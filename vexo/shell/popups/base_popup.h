#pragma once

#include "vexo/shell/popups/popup.h"

namespace vexo {

/// A screen of the front end. It sets itself up in `on_enable`, from `popupData` and the hub, and may open another
/// popup from there. Overrides of the two hooks call these first.
class BasePopup : public engine::Component {
public:
    engine::Event<> onOpen, onClose;
    PopupData popupData;  ///< Of the last opening that passed any.

    static void describe(engine::Describe<BasePopup>& type);

    virtual void OpenPopup(PopupData data);
    virtual void ClosePopup();
    bool IsActive() const { return object().active_in_hierarchy(); }

protected:
    void on_enable() override;
    void on_disable() override;

    /// Throws when there is no such entry, or it is of another type.
    template <class T>
    T datum(std::size_t index) const {
        return std::any_cast<T>(popupData.at(index));
    }
};

}  // namespace vexo
