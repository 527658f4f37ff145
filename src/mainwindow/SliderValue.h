#pragma once
// Setting a slider from code.
#include <QSlider>

#include <algorithm>

// Sets the value, kept in the slider's range, and raises ValueChanged also
// when the value stays as it was: a caption that shows the value is then
// right after every reset, read and load, not only after a change.
inline void setSliderValue(QSlider& slider, int value)
{
    value = std::clamp(value, slider.minimum(), slider.maximum());
    if (slider.value() == value)
        emit slider.valueChanged(value);
    else
        slider.setValue(value);
}
