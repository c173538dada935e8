#pragma once

#include <string>
#include <utility>

namespace murex {

// A course category of the course list: the category shown is a course version. One card
// of the course category carousel shows one.
class CourseCategoryData {
public:
    using CategoryType = int;

    CourseCategoryData() = default;
    CourseCategoryData(CategoryType type, std::string image)
        : categoryType(type), imageName(std::move(image)) {}

    CategoryType categoryType = 0;
    // The card's sprite frame.
    std::string imageName;
};

}  // namespace murex
