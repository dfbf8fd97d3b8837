import QtQuick 2.15
import QtGraphicalEffects 1.15

// A disc swept in one colour from the top, clockwise, up to `fraction`, and
// transparent after it.
ConicalGradient {
    id: sweep

    property real fraction: 0
    property color sweepColor: "transparent"

    source: Rectangle {
        width: sweep.width
        height: sweep.height
        radius: width / 2
    }
    gradient: Gradient {
        GradientStop {
            position: 0
            color: sweep.sweepColor
        }
        GradientStop {
            position: sweep.fraction
            color: sweep.sweepColor
        }
        GradientStop {
            position: Math.min(1, sweep.fraction + 0.01)
            color: "transparent"
        }
    }
}
