import QtQuick 2.12

// Holds the image folder for the component that declares it.
Item {
    property string imagePath: "../imagesv2/"
}
