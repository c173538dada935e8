#pragma once

namespace murex {

// A course category of the course list: the category shown is a course version.
class CourseCategoryData {
public:
    using CategoryType = int;
};

}  // namespace murex
