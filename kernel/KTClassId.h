#pragma once
// The class ids of kernel objects. Values 1, 3 and 16 are not used. The kind test follows this
// table, not the C++ hierarchy: tasks and projects also count as outline objects (18), nothing
// else counts as more than itself.

#include <cstdint>

enum kt_classid : std::int32_t {
    kt_cid_none = 0,
    kt_cid_resource = 2,
    kt_cid_assignment = 4,
    kt_cid_res_assign_object = 5,
    kt_cid_task = 6,
    kt_cid_task_manager = 7,
    kt_cid_link = 8,
    kt_cid_assignment_manager = 9,
    kt_cid_resource_manager = 10,
    kt_cid_link_manager = 11,
    kt_cid_project = 12,
    kt_cid_project_manager = 13,
    kt_cid_dependency_manager = 14,
    kt_cid_calendar_manager = 15,
    kt_cid_tree_item = 17,
    kt_cid_tree_item_object = 18,
    kt_cid_tree_item_manager = 19,
    kt_cid_calendar = 20,
    kt_cid_wp_calendar = 21,
    kt_cid_kernel_property = 22,
    kt_cid_link_cycle_checker = 23,
};
